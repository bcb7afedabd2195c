#pragma once
// How a drawn pixel combines with what is under it (premultiplied colours).

namespace platform::render {

enum class BlendMode {
  Normal,    // source over destination
  Add,       // source added to destination
  Multiply,  // destination multiplied by source
  Screen,    // inverse multiply: lightens
  Erase,     // source alpha cuts holes into the destination
  None,      // source replaces destination
};

}  // namespace platform::render
