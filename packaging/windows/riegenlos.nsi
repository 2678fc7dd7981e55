; Riegenlos-Setup.exe: installs Riegenlos for the current user, without administrator rights.
; The build passes PROGRAM, PAGE, ICON, OUTFILE, VERSION and VERSION_QUAD (makensis -D…).
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user

!include "MUI2.nsh"

!define APP "Riegenlos"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Riegenlos"
!define OPEN_WITH_KEY "Software\Microsoft\Windows\CurrentVersion\Explorer\FileExts\.liste\OpenWithList"

Name "${APP} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\${APP}"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
VIProductVersion "${VERSION_QUAD}"
VIAddVersionKey /LANG=1031 "ProductName" "${APP}"
VIAddVersionKey /LANG=1031 "FileDescription" "${APP} ${VERSION} installieren"
VIAddVersionKey /LANG=1031 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1031 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1031 "LegalCopyright" "Copyright 2026 die Riegenlos-Entwickler"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\Riegenlos64.exe"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "German"

Section
  SetShellVarContext current
  SetOutPath "$INSTDIR"
  File "/oname=Riegenlos64.exe" "${PROGRAM}"
  File "/oname=riegenlos.html" "${PAGE}"
  ; The program knows itself installed by its uninstaller beside it.
  WriteUninstaller "$INSTDIR\Uninstall.exe"
  ; Started from the menu in the teacher's documents, where its exports land; the program's own
  ; folder is hidden and goes with the uninstall.
  SetOutPath "$DOCUMENTS"
  CreateShortCut "$SMPROGRAMS\${APP}.lnk" "$INSTDIR\Riegenlos64.exe"

  ; The .liste type opens with Riegenlos, for this user only.
  WriteRegStr HKCU "Software\Classes\.liste" "" "Riegenlos.Liste"
  WriteRegStr HKCU "Software\Classes\Riegenlos.Liste" "" "Riegenlos-Klassenliste"
  WriteRegStr HKCU "Software\Classes\Riegenlos.Liste\DefaultIcon" "" "$INSTDIR\Riegenlos64.exe,0"
  WriteRegStr HKCU "Software\Classes\Riegenlos.Liste\shell\open\command" "" '"$INSTDIR\Riegenlos64.exe" "%1"'

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${APP}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${APP}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Riegenlos64.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd

Section "Uninstall"
  SetShellVarContext current
  Delete "$SMPROGRAMS\${APP}.lnk"
  Delete "$INSTDIR\Riegenlos64.exe"
  Delete "$INSTDIR\riegenlos.html"
  Delete "$INSTDIR\Uninstall.exe"
  RMDir "$INSTDIR"

  ; The file type only where it is still ours.
  ReadRegStr $0 HKCU "Software\Classes\.liste" ""
  StrCmp $0 "Riegenlos.Liste" 0 +2
    DeleteRegKey HKCU "Software\Classes\.liste"
  DeleteRegKey HKCU "Software\Classes\Riegenlos.Liste"
  ; The program enters itself in the open-with list at every start.
  ReadRegStr $0 HKCU "${OPEN_WITH_KEY}" "a"
  StrCmp $0 "Riegenlos64.exe" 0 +3
    DeleteRegValue HKCU "${OPEN_WITH_KEY}" "a"
    DeleteRegValue HKCU "${OPEN_WITH_KEY}" "MRUList"
  DeleteRegKey /ifempty HKCU "${OPEN_WITH_KEY}"
  DeleteRegKey /ifempty HKCU "Software\Microsoft\Windows\CurrentVersion\Explorer\FileExts\.liste"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd
