/*
 * Turns text into the exception pointers that reject promises, and turns such pointers back into
 * text for the error log.
 */
#include "engine/async/Promise.h"

#include <stdexcept>

#include "engine/core/Log.h"

namespace engine {

std::exception_ptr MakePromiseError(const std::string& message) {
  return std::make_exception_ptr(std::runtime_error(message));
}

std::string DescribePromiseError(const std::exception_ptr& error) {
  if (!error) return "unknown error";
  // An exception_ptr can't be inspected directly, so it is rethrown and caught by type; a thrown
  // object of some other type yields the generic text.
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (const std::string& s) {
    return s;
  } catch (const char* s) {
    return s ? s : "unknown error";
  } catch (...) {
    return "unknown error";
  }
}

void ReportUnhandledPromiseError(const std::exception_ptr& error) {
  Log::Error("Unhandled promise failure: " + DescribePromiseError(error));
}

namespace detail {
void ReportSettledTwice() { Log::Error("A promise was settled twice; the second outcome is ignored"); }
}  // namespace detail

}  // namespace engine
