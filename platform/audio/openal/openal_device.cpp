/*
 * Plays clips through a fixed set of OpenAL sources, one for each voice, where the voice number is
 * the index into _sources. Open and Loopback each build a Context through MakeContext and hand it
 * to the private constructor, which makes the sources. Play attaches a clip's buffer, created on
 * first use by BufferOf and then owned by the clip. Sound card output runs by itself, while a
 * loopback device produces samples only in Advance. In the browser, Unlock and the page's
 * visibility handler share a flag on Module that says whether sound may resume.
 */
#include "platform/audio/openal/openal_device.h"

#include <AL/al.h>
#include <AL/alc.h>
#ifndef __EMSCRIPTEN__
#include <AL/alext.h>
#endif

#include <algorithm>
#include <cmath>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace lump::openal {

// The device and context, shared by the device object and every clip's
// buffer, so a clip that outlives the audio system frees its buffer while
// OpenAL is still there, and OpenAL closes after the last buffer went.
struct Context {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  bool loopback = false;
  // Set only for a loopback device, as the extension's function is looked up at run time. Advance
  // tests loopback before calling it.
  void (*renderSamples)(ALCdevice*, ALCvoid*, ALCsizei) = nullptr;

  ~Context() {
    // A context has to stop being current before it is destroyed, and the device can close only
    // once its contexts are gone.
    alcMakeContextCurrent(nullptr);
    if (context) alcDestroyContext(context);
    if (device) alcCloseDevice(device);
  }
};

#ifdef __EMSCRIPTEN__
void FollowPageVisibility();
#endif

namespace {

struct Buffer final : AudioClip::DeviceBuffer {
  std::shared_ptr<Context> context;
  ALuint id = 0;
  // The body runs before the context member is released, so OpenAL is still open here even when
  // this buffer holds the last reference.
  ~Buffer() override { alDeleteBuffers(1, &id); }
};

// Clamping does not remove NaN, because comparisons with it are false; the setters therefore pass
// their values through here first.
float Finite(float v, float fallback) {
  return std::isfinite(v) ? v : fallback;
}

std::shared_ptr<Context> MakeContext(ALCdevice* device, const ALCint* attributes) {
  if (!device) return nullptr;
  auto c = std::make_shared<Context>();
  c->device = device;
  c->context = alcCreateContext(device, attributes);
  // Returning null here also drops c, whose destructor closes the device and destroys the context
  // if there is one.
  if (!c->context || !alcMakeContextCurrent(c->context)) return nullptr;
  return c;
}

}  // namespace

std::unique_ptr<OpenAlDevice> OpenAlDevice::Open() {
  auto context = MakeContext(alcOpenDevice(nullptr), nullptr);
  if (!context) return nullptr;
#ifdef __EMSCRIPTEN__
  FollowPageVisibility();
#endif
  return std::unique_ptr<OpenAlDevice>(new OpenAlDevice(std::move(context)));
}

std::unique_ptr<OpenAlDevice> OpenAlDevice::Loopback(std::unique_ptr<MixSink> capture,
                                                     bool inStep) {
#ifdef __EMSCRIPTEN__
  (void)capture;
  (void)inStep;
  return nullptr;
#else
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return nullptr;
  auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
      alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  auto render =
      reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  if (!open || !render) return nullptr;
  // These must match what Advance hands over: two interleaved 16-bit samples per frame at
  // kLoopbackRate.
  const ALCint attributes[] = {ALC_FREQUENCY,
                               kLoopbackRate,
                               ALC_FORMAT_CHANNELS_SOFT,
                               ALC_STEREO_SOFT,
                               ALC_FORMAT_TYPE_SOFT,
                               ALC_SHORT_SOFT,
                               0};
  auto context = MakeContext(open(nullptr), attributes);
  if (!context) return nullptr;
  context->loopback = true;
  context->renderSamples = render;
  std::unique_ptr<OpenAlDevice> device(new OpenAlDevice(std::move(context)));
  device->_capture = std::move(capture);
  device->_inStep = inStep;
  return device;
#endif
}

OpenAlDevice::OpenAlDevice(std::shared_ptr<Context> context) : _context(std::move(context)) {
  _sources.resize(kVoiceCount);
  alGenSources(kVoiceCount, _sources.data());
  for (ALuint s : _sources) {
    // Sounds are not placed in space: each plays as it was made.
    alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(s, AL_POSITION, 0, 0, 0);
  }
  alGetError();
}

OpenAlDevice::~OpenAlDevice() {
  // Deleting the sources also lets go of their buffers. This happens while _context is still held;
  // clips that keep their buffers may hold the context open after this object is gone.
  for (ALuint s : _sources) alSourceStop(s);
  alDeleteSources(static_cast<ALsizei>(_sources.size()), _sources.data());
}

unsigned OpenAlDevice::BufferOf(const AudioClip& clip) {
  // A clip that has already been given a buffer returns here, so its samples are uploaded only
  // once.
  if (auto* b = dynamic_cast<Buffer*>(clip.Buffer())) return b->id;
  auto b = std::make_unique<Buffer>();
  b->context = _context;
  alGenBuffers(1, &b->id);
  const auto& data = clip.Data();
  alBufferData(b->id, clip.Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, data.data(),
               static_cast<ALsizei>(data.size() * sizeof(int16_t)), clip.Frequency());
  const ALuint id = b->id;
  // The clip takes ownership, so the id stays valid only as long as the clip keeps this buffer.
  clip.SetBuffer(std::move(b));
  return id;
}

void OpenAlDevice::Play(int voice, const AudioClip& clip, float offsetSeconds) {
  const ALuint s = _sources[voice];
  // OpenAL refuses to change the buffer of a source that is playing or paused, so the stop comes
  // first. The offset is set after the buffer, because it is a position within it.
  alSourceStop(s);
  alSourcei(s, AL_BUFFER, static_cast<ALint>(BufferOf(clip)));
  alSourcef(s, AL_SEC_OFFSET, std::clamp(Finite(offsetSeconds, 0), 0.0f, clip.Length()));
  alSourcePlay(s);
}

void OpenAlDevice::Stop(int voice) {
  alSourceStop(_sources[voice]);
  // Detaching the buffer matters for a clip freed later: OpenAL does not delete a buffer that is
  // still attached to a source.
  alSourcei(_sources[voice], AL_BUFFER, 0);
}

void OpenAlDevice::Pause(int voice) {
  alSourcePause(_sources[voice]);
}

void OpenAlDevice::Resume(int voice) {
  ALint state = 0;
  alGetSourcei(_sources[voice], AL_SOURCE_STATE, &state);
  // alSourcePlay on a playing source starts it again from the beginning, and on a stopped one
  // would bring it back, so only a paused voice is resumed.
  if (state == AL_PAUSED) alSourcePlay(_sources[voice]);
}

void OpenAlDevice::SetGain(int voice, float linearGain) {
  // Negative gains become 0, and so do NaN and infinity: a bad value silences the voice rather
  // than making it loud.
  alSourcef(_sources[voice], AL_GAIN, std::max(0.0f, Finite(linearGain, 0)));
}

void OpenAlDevice::SetPitch(int voice, float pitch) {
  // OpenAL needs a pitch above zero, hence the floor of 0.01; a value that is not finite plays at
  // normal speed.
  alSourcef(_sources[voice], AL_PITCH, std::clamp(Finite(pitch, 1), 0.01f, 4.0f));
}

void OpenAlDevice::SetLooping(int voice, bool loop) {
  alSourcei(_sources[voice], AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void OpenAlDevice::SetOffset(int voice, float seconds) {
  alSourcef(_sources[voice], AL_SEC_OFFSET, std::max(0.0f, Finite(seconds, 0)));
  alGetError();  // an offset past the end is refused and changes nothing
}

float OpenAlDevice::Offset(int voice) const {
  ALfloat seconds = 0;
  alGetSourcef(_sources[voice], AL_SEC_OFFSET, &seconds);
  return seconds;
}

bool OpenAlDevice::IsPlaying(int voice) const {
  ALint state = 0;
  alGetSourcei(_sources[voice], AL_SOURCE_STATE, &state);
  // False for a paused voice as well as for one that has stopped or reached its end.
  return state == AL_PLAYING;
}

void OpenAlDevice::SetListenerGain(float linearGain) {
  alListenerf(AL_GAIN, std::max(0.0f, Finite(linearGain, 0)));
}

void OpenAlDevice::Advance(double seconds) {
  // Written as a negation so that NaN is turned away along with zero and negative times.
  if (!_context->loopback || !(seconds > 0)) return;
  _pendingFrames += seconds * kLoopbackRate;
  const auto frames = static_cast<int64_t>(std::floor(_pendingFrames));
  // The fraction of a frame is carried to the next call, so rounding does not build up. At 1/64 s
  // a call is worth 689.0625 frames: it mixes 689 and keeps 0.0625, and the sixteenth call mixes
  // 690, making 11025 for the quarter second.
  _pendingFrames -= static_cast<double>(frames);
  _mixBuffer.resize(static_cast<size_t>(frames) * 2);
  if (frames > 0) {
    _context->renderSamples(_context->device, _mixBuffer.data(), static_cast<ALCsizei>(frames));
    if (_capture) _capture->Write(_mixBuffer.data(), static_cast<size_t>(frames));
  }
  _framesMixed += frames;
}

bool OpenAlDevice::MixesInStepWithGameTime() const {
  return _inStep;
}

// Browsers hold Web Audio suspended until the user acts, so this has to be called in response to a
// touch, click or key. Elsewhere it does nothing.
void OpenAlDevice::Unlock() {
#ifdef __EMSCRIPTEN__
  // clang-format off
  EM_ASM({
    Module.lumpAudioUnlocked = true;
    if (typeof AL !== 'undefined' && AL.currentCtx) AL.currentCtx.audioCtx.resume();
  });
  // clang-format on
#endif
}

#ifdef __EMSCRIPTEN__
// A hidden tab gets no frames, so the game cannot pause its sound itself:
// the page suspends Web Audio while hidden and resumes it (once a touch has
// unlocked it) when shown again. Emscripten's OpenAL keeps its Web Audio
// context in AL.currentCtx.
void FollowPageVisibility() {
  // clang-format off
  EM_ASM({
    document.addEventListener('visibilitychange', function() {
      // Looked up at each event, since the handler stays on the page after the context has been
      // closed and is no longer current.
      if (typeof AL === 'undefined' || !AL.currentCtx) return;
      var context = AL.currentCtx.audioCtx;
      if (document.hidden) context.suspend();
      else if (Module.lumpAudioUnlocked) context.resume();
    });
  });
  // clang-format on
}
#endif

}  // namespace lump::openal
