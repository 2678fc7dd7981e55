#include "platform/linux/lazy_library.h"

#include <dlfcn.h>

#include "platform/errors.h"

namespace {
std::string LoaderMessage() {
  const char* message = dlerror();
  return message ? message : "";
}
}  // namespace

bool LazyLibrary::Available() {
  for (const std::string& soname : sonames_) {
    if (handle_) break;
    handle_ = dlopen(soname.c_str(), RTLD_NOW | RTLD_LOCAL);
    // The message of the first name: the library as the package that is missing names it.
    if (!handle_ && loaderMessage_.empty()) loaderMessage_ = LoaderMessage();
  }
  return handle_ != nullptr;
}

void* LazyLibrary::Symbol(const char* name) {
  if (!Available()) throw ERiegenlos(missing_ + "\r\n" + loaderMessage_);
  void* symbol = dlsym(handle_, name);
  if (!symbol) throw ERiegenlos(LoaderMessage());
  return symbol;
}
