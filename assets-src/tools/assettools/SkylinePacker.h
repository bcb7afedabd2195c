#pragma once
// SkylinePacker: places rectangles into the smallest power-of-two page it can,
// keeping a skyline of the filled part and putting each rectangle as low as it
// fits (bottom-left rule). The result depends only on the input sizes and
// their order, so an atlas comes out the same on every build.

#include <optional>
#include <vector>

#include "assettools/RgbaImage.h"

namespace assettools {

class SkylinePacker {
 public:
  struct Size {
    int width = 0;
    int height = 0;
  };
  struct Result {
    int pageWidth = 0;
    int pageHeight = 0;
    // Top-left corner of each input rectangle, in input order (width and height as given).
    std::vector<PixelRect> places;
  };

  // Packs every rectangle into one page whose sides are powers of two no larger
  // than `maxSide` px; nullopt when they do not fit even at maxSide × maxSide.
  static std::optional<Result> pack(const std::vector<Size>& sizes, int maxSide);

  // Packs into a page of exactly `pageWidth` × `pageHeight`; nullopt when
  // something does not fit. Rectangles go in the order given.
  static std::optional<std::vector<PixelRect>> packInto(const std::vector<Size>& sizes,
                                                        const std::vector<int>& order, int pageWidth,
                                                        int pageHeight);
};

}  // namespace assettools
