/*
 * Opens one library with dlopen, looks up symbols with dlsym, and dlcloses the handle when
 * destroyed.
 */
#include "platform/shared_library.h"

#include <dlfcn.h>

namespace morvanta {

std::optional<SharedLibrary> SharedLibrary::open(const std::string& soname, std::string& error) {
  // RTLD_NODELETE keeps it mapped after dlclose; RTLD_NOW makes unresolved symbols fail the load
  // here.
  void* handle = dlopen(soname.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  if (handle == nullptr) {
    const char* reason = dlerror();
    error = reason != nullptr ? reason : soname + ": cannot be loaded";
    return std::nullopt;
  }
  return SharedLibrary(handle);
}

void* SharedLibrary::symbol(const char* name) const {
  return dlsym(handle_.get(), name);
}

void SharedLibrary::Close::operator()(void* handle) const {
  dlclose(handle);
}

}  // namespace morvanta
