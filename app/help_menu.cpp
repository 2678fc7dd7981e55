// "Hilfe - Informationen": help, information and the maker's homepage.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/unit1.h"
#include "platform/application.h"
#include "platform/system.h"

// The pieces join into one string, so each line of the text but the last carries its own \r\n.
const char* const kHelpText =
    "Was der Riegenlos kann!\r\n"
    "\r\n"
    "Spontan und ohne Streitigkeiten Lernende in Gruppen einteilen?\r\n"
    "Kein Problem: Gib die Namen ein,\r\n"
    "                          wähle die gewünschte Methode,\r\n"
    "                          bestimme die Zahl - \r\n"
    "                          [Gruppen bilden] klicken - fertig.\r\n"
    "Hat der Zufallsgenerator ungeschickt gewürfelt?  Eine Nachbearbeitung\r\n"
    "ist jederzeit möglich. Gruppenplatz 1 muss zum Drucken oder Datei erstellen\r\n"
    "auf jeden Fall belegt werden, sonst verschwindet die Gruppe.\r\n"
    "Notfalls [Gruppen bilden]erneut klicken :-).\r\n"
    "Natürlich kann die Lerngruppe für spätere Verwendung auch gespeichert werden. \r\n"
    "Der rote Rand zeigt an, dass die Liste noch ungespeichert ist. \r\n"
    "Fehlt jemand? Einfach die Kennnummer löschen, den Namen behalten. \r\n"
    "Achtung, dabei dürfen keine Leerzeichen im Feld bleiben! \r\n"
    "Ausdrucken und Speichern der Zufallseinteilung geht ebenfalls!\r\n"
    "Tipp: Ein Klick auf die Strichmännchen erzeugt Gruppen jeweiliger Größe.\r\n"
    "Viel Spaß";

// RIEGENLOS_VERSION must be a string literal: it is joined to the text before it at compile time.
const char* const kInfoText = " Morvane Riegenlos, V. " RIEGENLOS_VERSION;

// programFolder must end with a separator, as names are appended to it directly: "/opt/r/bin/"
// gives "/opt/r/share/riegenlos/riegenlos.html" when that is a file, else
// "/opt/r/bin/riegenlos.html", which is returned unchecked.
std::string HomepageFile(const std::string& programFolder) {
  const std::string installed = programFolder + "../share/riegenlos/riegenlos.html";
  std::error_code error;
  const std::filesystem::path installedPath = PathFromUtf8(installed).lexically_normal();
  if (std::filesystem::is_regular_file(installedPath, error)) return Utf8FromPath(installedPath);
  return programFolder + "riegenlos.html";
}

std::string HomepageAddress() {
  const char* setting = std::getenv("RIEGENLOS_HOMEPAGE");
  // A variable set to nothing counts as unset. Its value is returned as it stands, not passed
  // through FileAddress like the path below, so it has to be a whole address already.
  if (setting && *setting) return setting;
  return FileAddress(HomepageFile(ProgramFolder()));
}

void TForm1::MenuItem6Click(TObject*) {
  Application().ShowMessage(kHelpText);
}

void TForm1::MenuItem7Click(TObject*) {
  Application().ShowMessage(kInfoText);
}

void TForm1::MenuItem8Click(TObject*) {
  // Without a shell service the click does nothing, and the address is not worked out either.
  if (services_.shell) services_.shell->OpenWebAddress(HomepageAddress());
}
