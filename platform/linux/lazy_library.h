#pragma once
// A shared library opened when a feature first needs it instead of when the program starts: GIO
// (the desktop's default applications) and libxlsxwriter cost start-up time and memory that the
// window's first frame does not need.
#include <string>
#include <utility>
#include <vector>

class LazyLibrary {
 public:
  // sonames: the names the library may have, the first one found is opened (one release of a
  // system may carry another than the next). missing: the sentence that tells the teacher which
  // feature lacks which library and package, the first line of the error when none opens.
  LazyLibrary(std::vector<std::string> sonames, std::string missing)
      : sonames_(std::move(sonames)), missing_(std::move(missing)) {}
  LazyLibrary(const LazyLibrary&) = delete;
  LazyLibrary& operator=(const LazyLibrary&) = delete;

  // Whether the library can be opened; opens it at the first call and keeps it open.
  bool Available();
  // The address of a symbol of the library or of a library it needs. Raises ERiegenlos when the
  // library is missing (the sentence, then the loader's message) or the symbol is.
  void* Symbol(const char* name);

 private:
  std::vector<std::string> sonames_;
  std::string missing_;
  void* handle_ = nullptr;
  std::string loaderMessage_;  // why it could not be opened
};

// A function of a lazy library, typed as its header declares it:
// LAZY_FUNCTION(Gio(), g_object_unref).
// The header's declaration gives the type only; nothing is linked against it.
#define LAZY_FUNCTION(library, name) reinterpret_cast<decltype(&::name)>((library).Symbol(#name))
