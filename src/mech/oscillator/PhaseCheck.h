#pragma once
// PhaseCheck: one row of a displacement–time panel: a check box and its
// label ("摆长为300cm质量为10g的波形"). The box governs one stored curve of
// the panel: every change of the box (a tap or isSelected from code) sends
// "showOnceImg" on the row with ShowOnceImg {boo: the new state, ln: the
// curve}; the panel shows the curve when boo is true and hides it otherwise.

#include <cstdint>
#include <memory>
#include <string>

#include "physics/base/BaseSprite.h"
#include "platform/display/Canvas.h"
#include "platform/display/TextField.h"
#include "platform/ui/ToggleButton.h"

namespace mech {

class PhaseCheck : public physics::BaseSprite {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view::PhaseCheck";
  // The data of "showOnceImg".
  struct ShowOnceImg {
    bool boo = false;
    std::shared_ptr<platform::display::Canvas> ln;
  };

  // bl: the string length shown (cm), mass: the mass shown (g); the label's colour and font size.
  static std::shared_ptr<PhaseCheck> create(const std::string& bl = {}, const std::string& mass = {},
                                            std::uint32_t color = 0xFFFFFF, double size = 20);
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "PhaseCheck"; }

  bool isSelected() const;
  void setIsSelected(bool on);
  // Replaces the label text.
  void setCheckLabel(const std::string& text);
  const std::string& checkLabel() const { return label_->text(); }
  // Stops listening to the box and disposes the row.
  void destory();

  // The curve this row governs; the panel sets it.
  std::shared_ptr<platform::display::Canvas> line;
  const std::string bl, mass;
  const std::shared_ptr<platform::ui::ToggleButton>& box() const { return box_; }

 protected:
  PhaseCheck(std::string bl, std::string mass, std::uint32_t color, double size);

 private:
  std::shared_ptr<platform::display::Image> picture(const char* name);
  std::shared_ptr<platform::ui::ToggleButton> box_;
  std::shared_ptr<platform::display::TextField> label_;
  platform::display::EventDispatcher::ListenerId changeId_ = 0;
};

}  // namespace mech
