// The C++ library's answers to running out of memory and to a misused string, container or function
// object, replaced for the five programs (never for the test programs): each ends the program at once.
//
// Why this file exists: the programs use no exceptions, but the library's own operator new and throw
// helpers throw, and so link in its exception objects with their strings, its unwinder, the POSIX thread
// layer the unwinder locks with (which imports GetTickCount64, so Windows XP refused to load the
// programs) and the verbose terminate handler with its demangler: some 170 KiB of every program.
// Defined here, these take the place of the library's, and nothing pulls that runtime in.
//
// Behaviour is the same as before: nothing catches an exception in the programs, so every one of these
// already ended the program through std::terminate and abort. Only the terminate handler's text on the
// standard error, which a GUI program shows nowhere, is gone.
#include <bits/functexcept.h>  // the library's declarations of the throw helpers defined below

#include <cstddef>
#include <cstdlib>
#include <string>

// Memory for std::string, std::vector and the rest. Memory that cannot be had ends the program, as
// before; no program sets a new-handler.
void* operator new(std::size_t size) {
  if (void* block = std::malloc(size ? size : 1)) return block;
  std::abort();
}
void* operator new[](std::size_t size) { return ::operator new(size); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }

// The throw helpers behind the checks of strings, containers and std::function: every one of the
// library's object that holds them (functexcept), so that object is never linked, and std::function's.
// The library's other helpers belong to threads, streams and futures, which the programs do not use.
namespace std {
void __throw_bad_exception() { abort(); }
void __throw_bad_alloc() { abort(); }
void __throw_bad_array_new_length() { abort(); }
void __throw_bad_cast() { abort(); }
void __throw_bad_typeid() { abort(); }
void __throw_logic_error(const char*) { abort(); }
void __throw_domain_error(const char*) { abort(); }
void __throw_invalid_argument(const char*) { abort(); }
void __throw_length_error(const char*) { abort(); }
void __throw_out_of_range(const char*) { abort(); }
void __throw_out_of_range_fmt(const char*, ...) { abort(); }
void __throw_runtime_error(const char*) { abort(); }
void __throw_range_error(const char*) { abort(); }
void __throw_overflow_error(const char*) { abort(); }
void __throw_underflow_error(const char*) { abort(); }
void __throw_bad_function_call() { abort(); }
}  // namespace std

// GCC 14's library (Debian 13's MinGW-w64) keeps one member of std::string out of line even for C++20:
// the replace of a string by a part of itself. The library's instance of it lies in its object of string
// instances, built with exceptions, which brings the whole exception runtime back (the launcher 255 KiB,
// where it may take 72). Instantiated here, without exceptions, it is the program's own, and that object
// is never linked. GCC 12's library (Debian 12) has no such member.
#if _GLIBCXX_RELEASE >= 14
template void std::string::_M_replace_cold(char*, std::string::size_type, const char*, const std::string::size_type,
                                           const std::string::size_type);
#endif
