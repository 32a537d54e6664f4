#pragma once
// Work that may run off the main thread (encoding and writing a picture): on a thread of its own
// where the platform has threads, and at once, on the caller's thread, in the browser build, which
// is built without threads (a page needs cross-origin isolation for them, which a plain static
// server does not give). Either way the caller polls the future; in the browser it is ready on return.
#include <future>
#include <type_traits>
#include <utility>

namespace eng {

template <class Work>
std::future<std::invoke_result_t<std::decay_t<Work>>> RunInBackground(Work&& work) {
#ifdef __EMSCRIPTEN__
  std::packaged_task<std::invoke_result_t<std::decay_t<Work>>()> task(std::forward<Work>(work));
  auto result = task.get_future();
  task();
  return result;
#else
  return std::async(std::launch::async, std::forward<Work>(work));
#endif
}

}  // namespace eng
