#pragma once
// A file on its way to becoming an asset: read and decoded (off the main
// thread when loading asynchronously), then finished on the main thread.
// Internal to platform/assets.

#include <memory>
#include <string>

#include "platform/assets/json_fields.h"

namespace lump {

struct AssetDecoder;

struct LoadedFile {
  std::string file;  // resolved path, relative to the assets folder
  std::string bytes;
  const AssetDecoder* decoder = nullptr;    // the kind decodes in two steps
  std::shared_ptr<void> decoded;            // what its decoder made
  std::shared_ptr<json_fields::Json> json;  // a JSON asset, parsed
};

}  // namespace lump
