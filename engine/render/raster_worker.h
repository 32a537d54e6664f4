#pragma once
// Internal to engine/render: SVG pictures rasterised on a worker thread. A picture the window
// already shows at one size and now wants at another (a panel growing in asks for every picture at
// a new size every few frames; a large panel takes longer than a frame) is made here while its last
// raster is drawn stretched. Nothing here touches the caches or the renderer: finished rasters are
// taken by the main thread.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/pixel_blitter.h"

struct SDL_Surface;

namespace eng {

struct FinishedRaster {
  uint64_t key = 0;
  SDL_Surface* surface = nullptr;  // ARGB8888, owned by the taker; null when it failed
  RasterRuns runs;                 // of surface
  std::string error;
};

class RasterWorker {
 public:
  RasterWorker() = default;
  RasterWorker(const RasterWorker&) = delete;
  RasterWorker& operator=(const RasterWorker&) = delete;
  ~RasterWorker() { Stop(); }

  // Queues the SVG file at `path` rasterised `width` pixels wide under `key`. A job still waiting
  // for the same picture (`picture`) is replaced: only its newest size is worth making. A key
  // already queued or being made is not queued again.
  void Request(uint64_t key, uint32_t picture, std::string path, int width);
  std::vector<FinishedRaster> TakeFinished();
  // Jobs waiting or being made.
  bool Busy();
  // Until nothing is waiting or being made.
  void WaitIdle();
  // Ends the thread; what it made and nobody took is freed.
  void Stop();

 private:
  struct Job {
    uint64_t key;
    uint32_t picture;
    std::string path;
    int width;
  };
  void Run();

  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::deque<Job> queue_;
  std::vector<FinishedRaster> finished_;
  uint64_t making_ = 0;  // key of the job being made, 0 for none
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace eng
