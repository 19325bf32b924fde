// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/module/Module.h"

#include <dlfcn.h>

#include <utility>

Module::Module(std::string file, std::string entry)
    : m_strFile(std::move(file)), m_strEntry(std::move(entry)) {}

const void* Module::Entry() {
    std::call_once(m_loaded, [this] { Load(); });
    return m_pEntry;
}

const std::string& Module::Error() {
    Entry();
    return m_strError;
}

void Module::Load() {
    // Every symbol at once: a module that lacks one of its libraries fails
    // here, with that library named, rather than at some later call.
    void* module = ::dlopen(m_strFile.c_str(), RTLD_NOW | RTLD_LOCAL);
    m_pEntry = module != nullptr ? ::dlsym(module, m_strEntry.c_str()) : nullptr;
    if (m_pEntry == nullptr) {
        const char* reason = ::dlerror();
        m_strError = reason != nullptr ? reason : m_strFile;
    }
}
