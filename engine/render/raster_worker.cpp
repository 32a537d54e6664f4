/*
 * Turns SVG files into ARGB surfaces on one background thread. Request queues a job under the
 * mutex and starts the thread on first use; Run takes jobs from the front, rasterises with the
 * mutex released and appends each result, failed ones included, to the finished list. TakeFinished
 * hands that list over, and the surfaces in it with it. Whatever is still there at Stop is freed.
 */
#include "engine/render/raster_worker.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>

#if defined(__linux__)
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace eng {
namespace {

FinishedRaster Rasterise(uint64_t key, const std::string& path, int width) {
  FinishedRaster out;
  out.key = key;
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (!rw) {
    out.error = SDL_GetError();
    return out;
  }
  // Height 0 lets the loader derive it from the picture's aspect. The stream is not closed by the
  // load, hence the close that follows on both outcomes.
  SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, width, 0);
  SDL_RWclose(rw);
  if (!s) {
    out.error = IMG_GetError();
    return out;
  }
  if (s->format->format != SDL_PIXELFORMAT_ARGB8888) {
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    s = converted;
    if (!s) {
      out.error = SDL_GetError();
      return out;
    }
  }
  out.surface = s;
  // Pitch is in bytes and the view counts pixels of four bytes, so a pitch of 256 becomes a stride
  // of 64.
  out.runs = RasterRuns::Of({static_cast<const uint32_t*>(s->pixels), s->w, s->h, s->pitch / 4});
  return out;
}

}  // namespace

void RasterWorker::Request(uint64_t key, uint32_t picture, std::string path, int width) {
  std::lock_guard<std::mutex> lock(mutex_);
  // While idle making_ is 0, so a key of 0 would be dropped here: keys must be nonzero.
  if (stop_ || making_ == key) return;
  for (const FinishedRaster& f : finished_)
    if (f.key == key) return;
  for (Job& j : queue_)
    if (j.key == key) return;
  queue_.erase(std::remove_if(queue_.begin(), queue_.end(), [&](const Job& j) { return j.picture == picture; }), queue_.end());
  queue_.push_back({key, picture, std::move(path), width});
  if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
  wake_.notify_one();
}

std::vector<FinishedRaster> RasterWorker::TakeFinished() {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<FinishedRaster> out;
  // Swapping keeps the lock short and leaves the list empty, so each result is handed out once.
  out.swap(finished_);
  return out;
}

bool RasterWorker::Busy() {
  std::lock_guard<std::mutex> lock(mutex_);
  return making_ != 0 || !queue_.empty();
}

void RasterWorker::WaitIdle() {
  std::unique_lock<std::mutex> lock(mutex_);
  idle_.wait(lock, [&] { return making_ == 0 && queue_.empty(); });
}

void RasterWorker::Stop() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
    queue_.clear();
  }
  wake_.notify_all();
  // The join must happen without the mutex, which the worker needs to store the job it is
  // finishing. Afterwards no worker is left to touch finished_.
  if (thread_.joinable()) thread_.join();
  for (FinishedRaster& f : finished_)
    if (f.surface) SDL_FreeSurface(f.surface);
  finished_.clear();
  // Lets a later Request start a fresh thread.
  stop_ = false;
}

void RasterWorker::Run() {
#if defined(__linux__)
  // Behind the frame: on a single core this thread only runs while the main thread waits for the
  // next frame (or, where idle scheduling is refused, at the lowest priority).
  sched_param idle{};
  if (pthread_setschedparam(pthread_self(), SCHED_IDLE, &idle) != 0)
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 19);
#endif
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stop_ || !queue_.empty(); });
    if (stop_) return;
    Job job = std::move(queue_.front());
    queue_.pop_front();
    // Set before unlocking, so Busy, WaitIdle and the duplicate check still see the job once it
    // has left the queue.
    making_ = job.key;
    lock.unlock();
    FinishedRaster done = Rasterise(job.key, job.path, job.width);
    lock.lock();
    making_ = 0;
    finished_.push_back(std::move(done));
    // The result is stored before waiters wake, so TakeFinished after WaitIdle finds it.
    if (queue_.empty()) idle_.notify_all();
  }
}

}  // namespace eng
