/*
 * Builds the toggle renderer under its own class name and, on new data, stores the entry and
 * refreshes the shown name.
 */
#include "mech/popup/NoSelectToggleMaterialRender.h"

namespace mech {

std::shared_ptr<NoSelectToggleMaterialRender> NoSelectToggleMaterialRender::create() {
  auto r = std::shared_ptr<NoSelectToggleMaterialRender>(new NoSelectToggleMaterialRender());
  r->build(kClassName);
  return r;
}

void NoSelectToggleMaterialRender::setData(platform::core::Body data) {
  // Calls ListItemRenderer directly, so that ToggleMaterialRender's own setData does not run.
  ListItemRenderer::setData(std::move(data));
  showName();
}

}  // namespace mech
