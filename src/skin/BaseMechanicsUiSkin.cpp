/*
 * Fills a skin field from text by searching fields(), whose entries point at the object's own
 * members, so the write lands there directly.
 */
#include "skin/BaseMechanicsUiSkin.h"

#include "platform/core/Value.h"

namespace skin {

namespace {
template <class... F>
struct Overload : F... {
  using F::operator()...;
};
template <class... F>
Overload(F...) -> Overload<F...>;
}  // namespace

bool BaseMechanicsUiSkin::setField(std::string_view attribute, const std::string& text) {
  for (SkinField& field : fields()) {
    if (attribute != field.name) continue;
    platform::core::Value v(text);
    // The pointer type held in `target` picks the conversion; a type without a matching lambda
    // does not compile.
    std::visit(Overload{[&](std::string* s) { *s = text; }, [&](std::optional<std::string>* s) { *s = text; },
                        [&](double* d) { *d = v.toNumber(); }, [&](std::int32_t* i) { *i = v.toInt(); }},
               field.target);
    return true;
  }
  return false;
}

}  // namespace skin
