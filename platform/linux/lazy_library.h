#pragma once
// A shared library opened when a feature first needs it instead of when the program starts: GIO
// (the desktop's default applications) and libxlsxwriter cost start-up time and memory that the
// window's first frame does not need.
#include <string>
#include <utility>

class LazyLibrary {
 public:
  explicit LazyLibrary(std::string soname) : soname_(std::move(soname)) {}
  LazyLibrary(const LazyLibrary&) = delete;
  LazyLibrary& operator=(const LazyLibrary&) = delete;

  // The address of a symbol of the library or of a library it needs; opens the library at the
  // first call and keeps it open. Raises ERiegenlos, with the loader's message, when the library
  // or the symbol is missing.
  void* Symbol(const char* name);

 private:
  std::string soname_;
  void* handle_ = nullptr;
};

// A function of a lazy library, typed as its header declares it:
// LAZY_FUNCTION(Gio(), g_object_unref).
// The header's declaration gives the type only; nothing is linked against it.
#define LAZY_FUNCTION(library, name) reinterpret_cast<decltype(&::name)>((library).Symbol(#name))
