// SPDX-License-Identifier: GPL-3.0-or-later
// A shared library opened by its file name when it is first needed rather than by the dynamic
// linker at start, and kept open for the rest of the run; its functions are found by name.
#pragma once

#include <dlfcn.h>

#include <string>

namespace trivo {

class LateLibrary {
  public:
    explicit LateLibrary(const char* fileName)
        : handle_(::dlopen(fileName, RTLD_NOW | RTLD_LOCAL)) {
        if (handle_ == nullptr) {
            const char* why = ::dlerror();
            error_ = why != nullptr ? why : "unknown error";
        }
    }

    bool IsOpen() const { return handle_ != nullptr; }
    // Why it could not be opened, in the dynamic linker's words.
    const std::string& Error() const { return error_; }

    // Points `function` at the library's function of that name; false (and null) without one.
    template <typename Function>
    bool Find(Function*& function, const char* name) const {
        function =
            handle_ != nullptr ? reinterpret_cast<Function*>(::dlsym(handle_, name)) : nullptr;
        return function != nullptr;
    }

  private:
    void* handle_;  // never closed: what the library started (threads, say) may outlive its use
    std::string error_;
};

}  // namespace trivo
