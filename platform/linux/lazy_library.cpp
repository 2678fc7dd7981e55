#include "platform/linux/lazy_library.h"

#include <dlfcn.h>

#include "platform/errors.h"

void* LazyLibrary::Symbol(const char* name) {
  if (!handle_) handle_ = dlopen(soname_.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle_) throw ERiegenlos(dlerror());
  void* symbol = dlsym(handle_, name);
  if (!symbol) throw ERiegenlos(dlerror());
  return symbol;
}
