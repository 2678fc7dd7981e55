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
  if (!handle_) handle_ = dlopen(soname_.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle_) loaderMessage_ = LoaderMessage();
  return handle_ != nullptr;
}

void* LazyLibrary::Symbol(const char* name) {
  if (!Available()) throw ERiegenlos(missing_ + "\r\n" + loaderMessage_);
  void* symbol = dlsym(handle_, name);
  if (!symbol) throw ERiegenlos(LoaderMessage());
  return symbol;
}
