// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/module/Module.h"

#include <dlfcn.h>

void* ModuleSymbol(const std::string& file, const char* symbol, std::string& error) {
    // Every symbol at once: a module that lacks one of its libraries' fails
    // here, with that library named, rather than at some later call.
    void* module = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    void* address = module != nullptr ? ::dlsym(module, symbol) : nullptr;
    if (address == nullptr) {
        const char* reason = ::dlerror();
        error = reason != nullptr ? reason : file;
    }
    return address;
}
