#include "app/errorcategory.h"

#include "app/errors.h"

#include <new>
#include <regex>
#include <stdexcept>
#include <typeinfo>

// Which error kind shows which message:
//
//   KeyNotFoundError        "A KeyNotFound exception has occured."
//   std::out_of_range       "An OutOfBounds exception has occured."
//   NilObjectError          "A NilObject exception has occured."
//   std::bad_cast           "An IllegalCast exception has occured."
//   TypeMismatchError       "A TypeMismatch exception has occured."
//   ShellNotRunningError    "A ShellNotRunning exception has occured."
//   UnsupportedFormatError  "An UnsupportedFormat exception has occured."
//   std::bad_alloc          "An OutOfMemory exception has occured."
//   std::regex_error        "A RegEx exception has occured."
//   anything else           nothing
//
// KeyNotFoundError is a std::out_of_range, so it is caught first. The catch clauses
// run in order and the first that fits wins, so every error gets at most one message.
// There is no row for "A StackOverflow exception has occured.": C++ has no exception
// for a stack overflow; the process ends with a signal before any handler could run.
QString lastResortMessage(std::exception_ptr error)
{
    if (!error)
        return QString();
    try {
        std::rethrow_exception(error);
    } catch (const KeyNotFoundError &) {
        return QStringLiteral("A KeyNotFound exception has occured.");
    } catch (const std::out_of_range &) {
        return QStringLiteral("An OutOfBounds exception has occured.");
    } catch (const NilObjectError &) {
        return QStringLiteral("A NilObject exception has occured.");
    } catch (const std::bad_cast &) {
        return QStringLiteral("An IllegalCast exception has occured.");
    } catch (const TypeMismatchError &) {
        return QStringLiteral("A TypeMismatch exception has occured.");
    } catch (const ShellNotRunningError &) {
        return QStringLiteral("A ShellNotRunning exception has occured.");
    } catch (const UnsupportedFormatError &) {
        return QStringLiteral("An UnsupportedFormat exception has occured.");
    } catch (const std::bad_alloc &) {
        return QStringLiteral("An OutOfMemory exception has occured.");
    } catch (const std::regex_error &) {
        return QStringLiteral("A RegEx exception has occured.");
    } catch (...) {
        return QString();
    }
}
