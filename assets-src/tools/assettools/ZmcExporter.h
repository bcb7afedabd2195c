#pragma once
// ZmcExporter: builds an animation library from our own description and
// pictures. The description is XML:
//
//   <library fileName="bang" scale="1">
//     <clip name="root" frameTime="40" totalFrame="12" screenH="0">
//       <label name="swing" begin="0" end="12" noLoop="false"/>
//       <layer>
//         <key libName="gen" mcName="gen" x="0" y="0" frameNum="11"/>
//         <turn libName="arm" x="10" y="10" cx="-4" cy="-4" frames="12" degrees="360"/>
//       </layer>
//       <sound frame="3" name="pop"/>
//     </clip>
//     <clipping name="big"><piece name="left" x="0" y="0"/></clipping>
//   </library>
//
// A <key>'s attributes become the key frame's members as written (numbers,
// true/false, else text); `rot` (degrees) and `s` (scale) are written as its
// matrix a, b, c, d instead, and an <op> child as its ripple options. A
// <turn> stands for `frames` key frames of one picture turned about its
// pivot by `degrees`: evenly over the frames (profile="even", the default),
// as a swing of that amplitude ("swing"), or there and back ("there");
// `fall` moves it down and back over the frames, and
// `stretchFrom` (the picture's height) stretches it by `fall` instead. The pictures are packed untrimmed into one atlas page
// named fileName + "_page0"; sounds are named MP3 files.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "assettools/RgbaImage.h"

namespace assettools {

class ZmcExporter {
 public:
  struct Output {
    std::string fileName;               // the library's name: of its file and its atlas folder
    std::vector<std::uint8_t> library;  // the .zmc file
    std::string pageName;               // the atlas page's name (its .xml and .png)
    std::string pageXml;
    RgbaImage page;
  };

  // `pictures`: texture name → picture; `sounds`: sound name → MP3 bytes.
  static std::optional<Output> build(const std::string& description, const std::map<std::string, RgbaImage>& pictures,
                                     const std::map<std::string, std::vector<std::uint8_t>>& sounds,
                                     std::string* error = nullptr);
};

}  // namespace assettools
