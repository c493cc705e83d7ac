/*
 * Loads assets without holding up the caller. Load returns a handle at once and queues sound files
 * for a worker thread, which decodes them; Poll later moves finished results into their handles on
 * the thread that calls it. Anything that is not a sound file is loaded by the store inside Poll.
 * _inFlight is used without the lock in Load and Poll, so both belong on one thread. Builds
 * without threads decode inside Poll instead.
 */
#include "platform/audio/clip_loader.h"

#include <atomic>
#include <fstream>
#include <sstream>

#include "platform/assets/resource_store.h"
#include "platform/audio/clip_readers.h"

namespace lump {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define LUMP_CLIP_LOADER_THREAD 0
#else
#define LUMP_CLIP_LOADER_THREAD 1
#endif

void ClipLoad::Finish(std::shared_ptr<Asset> asset, std::string error) {
  _asset = std::move(asset);
  _error = std::move(error);
  _done = true;
}

struct ClipLoader::Job {
  std::shared_ptr<ClipLoad> load;
  std::string file;      // resolved, relative to the assets folder
  std::string fullPath;  // empty: not a sound file, the store loads it
  std::string error;     // a failure before any reading
  // Written by the loader thread before `finished` is set.
  std::shared_ptr<Asset> asset;
  std::string decodeError;
  // Set last: a thread that reads true here also sees the asset and error written before it.
  std::atomic<bool> finished{false};
};

ClipLoader::ClipLoader(ResourceStore* store) : _store(store) {
#if LUMP_CLIP_LOADER_THREAD
  _thread = std::thread([this] { Work(); });
#endif
}

ClipLoader::~ClipLoader() {
#if LUMP_CLIP_LOADER_THREAD
  {
    std::lock_guard<std::mutex> lock(_mutex);
    // Set under the lock, so the worker cannot test the condition, miss the wake-up and sleep
    // through the join.
    _quit = true;
  }
  _wake.notify_one();
  // Waits for a decode in progress; jobs still queued are dropped, since Work tests _quit first.
  _thread.join();
#endif
}

std::shared_ptr<ClipLoad> ClipLoader::Load(std::string_view path) {
  auto job = std::make_shared<Job>();
  job->load = std::make_shared<ClipLoad>(std::string(path));
  try {
    if (!_store) throw AssetError(std::string(path) + ": no resource store to load from");
    job->file = _store->Resolve(path);
    if (IsClipFile(job->file)) job->fullPath = _store->Root() + "/" + job->file;
  } catch (const AssetError& e) {
    // A failed lookup is kept in the job and reaches the handle in Poll, like other load errors.
    job->error = e.what();
  }
  _inFlight.push_back(job);
  if (job->fullPath.empty()) {
    job->finished = true;  // nothing to read off the main thread
  } else {
#if LUMP_CLIP_LOADER_THREAD
    {
      std::lock_guard<std::mutex> lock(_mutex);
      _queue.push_back(job);
    }
    _wake.notify_one();
#endif
  }
  return job->load;
}

void ClipLoader::Decode(Job& job) {
  try {
    std::ifstream in(job.fullPath, std::ios::binary);
    if (!in) throw AssetError(job.file + ": missing file");
    std::ostringstream bytes;
    bytes << in.rdbuf();
    auto clip = ReadClip(bytes.str(), job.file);
    clip->SetAssetPath(job.file);
    job.asset = std::move(clip);
  } catch (const std::exception& e) {
    // An exception leaving the worker thread would end the program, so it becomes the load's error
    // text.
    job.decodeError = e.what();
  }
  job.finished = true;
}

void ClipLoader::WaitForAll() {
  std::unique_lock<std::mutex> lock(_mutex);
  _finished.wait(lock, [this] {
    for (auto& job : _inFlight)
      if (!job->finished) return false;
    return true;
  });
}

void ClipLoader::Work() {
  for (;;) {
    std::shared_ptr<Job> job;
    {
      std::unique_lock<std::mutex> lock(_mutex);
      _wake.wait(lock, [this] { return _quit || !_queue.empty(); });
      if (_quit) return;
      job = std::move(_queue.front());
      _queue.pop_front();
    }
    // Decoding runs outside the lock, so Load can queue more clips meanwhile.
    Decode(*job);
    {
      std::lock_guard<std::mutex> lock(_mutex);  // so a waiter cannot miss it
    }
    _finished.notify_all();
  }
}

void ClipLoader::Poll(bool waitForAll) {
  if (_inFlight.empty()) return;
#if LUMP_CLIP_LOADER_THREAD
  if (waitForAll) WaitForAll();
#else
  // Without threads: decode the oldest waiting clip now (all of them when
  // asked to), one a frame.
  for (auto& job : _inFlight)
    if (!job->finished) {
      Decode(*job);
      if (!waitForAll) break;
    }
#endif
  std::vector<std::shared_ptr<Job>> waiting;
  for (auto& job : _inFlight) {
    if (!job->finished) {
      // Unfinished jobs keep their order for the next Poll, but do not hold others back: if the
      // second of three is done, it is delivered now.
      waiting.push_back(job);
      continue;
    }
    // Tested first, because a job that failed to resolve has an empty fullPath too and would
    // otherwise go to the store.
    if (!job->error.empty()) {
      job->load->Finish(nullptr, job->error);
    } else if (job->fullPath.empty()) {
      try {
        job->load->Finish(_store->LoadAsset(job->file), "");
      } catch (const AssetError& e) {
        job->load->Finish(nullptr, e.what());
      }
    } else {
      job->load->Finish(std::move(job->asset), std::move(job->decodeError));
    }
  }
  _inFlight.swap(waiting);
}

}  // namespace lump
