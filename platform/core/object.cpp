/*
 * Deletes a life block once Release drops its last reference.
 */
#include "platform/core/object.h"

namespace lump::detail {

void LifeBlock::Free(LifeBlock* block) {
  delete block;
}

}  // namespace lump::detail
