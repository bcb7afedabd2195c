#pragma once
// MechanicPopupBase: the base of every property popup of a mechanics item,
// the panel the bench shows in a callout on a double tap. A concrete popup
// lists its rows as plain row records in `dp` (in its init(), before the base
// builds); the base makes one row control per record by the record's
// `itemType`, lines up the rows' left labels, adds the Reset, Copy and Delete
// buttons, hands every row "change" to sliderChange, reloads the rows on
// request (update) and writes material values onto the edited body. A quiet
// reload (update(false), as on every opening) passes no row event on, so
// opening a popup never changes its item.
// Popups are made once per class through make<T>() and kept for the
// program's life; rows are told apart by their label text.

#include <memory>
#include <string>
#include <vector>

#include "mech/popup/IMehanicsPop.h"
#include "physics/interfaces/IMechanicPropertySet.h"
#include "platform/core/Value.h"
#include "platform/phys/Body.h"
#include "platform/phys/Material.h"
#include "platform/ui/Button.h"
#include "platform/ui/HorizontalLayout.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/ScrollContainer.h"
#include "skin/MechanicPopupBaseSkin.h"

namespace mech {

class MechanicsBase;

class MechanicPopupBase : public platform::ui::ScrollContainer, public physics::IMechanicPropertySet {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.base::MechanicPopupBase";

  // Makes a popup of class T (a subclass with a default constructor) and
  // builds it: T's init() runs with its records and flags, then the base's.
  template <class T>
  static std::shared_ptr<T> make() {
    auto popup = std::shared_ptr<T>(new T());
    popup->build();
    return popup;
  }
  // A popup of the base alone: no rows, Reset, Copy and Delete.
  static std::shared_ptr<MechanicPopupBase> create();

  std::string qualifiedClassName() const { return kClassName; }
  std::string className() const override { return "MechanicPopupBase"; }

  // --- IMechanicPropertySet ---
  platform::display::DisplayObject& propertyView() override { return *this; }
  std::shared_ptr<physics::EquipmentShell> currentEquipmentShell() const override {
    return equipmentShell.lock();
  }
  // Keeps the shell, takes the body to edit (the item's allowSetingBody) and
  // its area; concrete popups then load the item's values into their records.
  void setCurrentEquipmentShell(std::shared_ptr<physics::EquipmentShell> shell) override;
  // Only the bench's numeric panels use these.
  double bgW() const override { return 0; }
  double bgH() const override { return 0; }
  bool direction() const override { return true; }
  void setDirection(bool) override {}
  std::shared_ptr<platform::display::DisplayObject> callout() const override { return _callout.lock(); }
  void setCallout(std::shared_ptr<platform::display::DisplayObject> c) override { _callout = c; }

  // --- what the popup shows ---
  // The built rows; row i belongs to record i of `dp` (null where the
  // record names no known row type).
  const std::vector<std::shared_ptr<IMehanicsPop>>& rows() const { return vecIMec; }
  const std::vector<platform::core::Value>& records() const { return dp; }
  const std::shared_ptr<platform::ui::Button>& resetButton() const { return resetBtn; }
  const std::shared_ptr<platform::ui::Button>& copyButton() const { return copyBtn; }
  const std::shared_ptr<platform::ui::Button>& deleteButton() const { return delBtn; }
  // The horizontal row of the buttons, once the first layout pass made it.
  const std::shared_ptr<platform::ui::LayoutGroup>& buttonRow() const { return delBtnLayout; }
  const std::shared_ptr<platform::phys::Body>& editedBody() const { return selectBody; }
  // Total area of the edited body's shapes, px² (0 without shapes).
  double area() const { return maxArea; }
  bool handChanging() const { return handChange; }
  const skin::MechanicPopupBaseSkin& popupSkin() const { return *skin; }

  // Build no button row: the buttons stay in the vertical list.
  bool onlyDelbtn = false;

  // The caption of a button for a language text: a two-character text shows
  // its characters with a blank between them; any other text as it is.
  static std::string captionOf(const std::string& text);

 protected:
  MechanicPopupBase();

  // Builds the whole popup: skin, layout, then init().
  void build();
  // Builds (or rebuilds) the rows from `dp`.
  virtual void createView();
  // Gives every aligned row the left-label width of the widest one.
  virtual void alignLeftToRight();
  // Concrete popups set `dp`, their flags and listeners, then call the base.
  virtual void init();
  // Every "change" of the rows; the base does nothing.
  virtual void sliderChange(platform::display::Event& event) { (void)event; }
  // The container's pass, then (once) the arrangement of the buttons.
  void draw() override;
  // Puts the buttons into a horizontal row, centred, `gap` apart, below the rows.
  void addGroupHorizontalView(const std::vector<std::shared_ptr<platform::ui::Button>>& buttons,
                              double gap = 10);
  // Delete: the item that owns the edited body leaves the bench with an undo snapshot.
  virtual void deleteClick(platform::display::Event* event);
  // Recomputes maxArea from the shapes of selectBody.
  void getMaxArea();
  // Copy: "copyBodyCommand" with the edited body.
  virtual void copyBtnClick(platform::display::Event* event);
  // Reset: the base reloads the rows; concrete popups write their defaults first.
  virtual void resetClick(platform::display::Event* event);
  // Reloads every row from its record, then sends "reset" on the item.
  // While it runs with false, handChange is false and no row event reaches
  // the popup: a quiet reload only shows. With true, every row whose shown
  // value changes reports it as a user's change would.
  virtual void update(bool boo = false);

  // Write the value into that property of the material of every shape of selectBody.
  void setBodyDensity(double value);
  void setDynamicFriction(double value);
  void setStaticFriction(double value);
  void setRollingFriction(double value);
  void setElasticity(double value);
  // Dispatches the event on the edited item (when shell and item exist).
  void dispatchEventToComponent(platform::display::Event& event);
  // The edited item (the shell's component), or null.
  std::shared_ptr<MechanicsBase> component() const;

  std::weak_ptr<platform::display::DisplayObject> _callout;
  std::weak_ptr<physics::EquipmentShell> equipmentShell;
  std::vector<platform::core::Value> dp;
  // Working reference of concrete popups; the base never sets it.
  std::optional<platform::phys::Material> material;
  std::shared_ptr<platform::phys::Body> selectBody;
  bool isAdd_copyBtn = false;
  std::shared_ptr<platform::ui::Button> copyBtn, resetBtn, delBtn;
  double maxArea = 0;
  bool firstDraw = true;
  bool handChange = true;
  // Set while the rows load as the popup opens: the "reset" it sends then
  // says so, and the item keeps its state.
  bool opening = false;
  std::shared_ptr<platform::ui::LayoutGroup> delBtnLayout;
  std::vector<std::shared_ptr<IMehanicsPop>> vecIMec;

 private:
  std::shared_ptr<platform::ui::Button> createBtn(const std::string& text);
  std::shared_ptr<platform::display::DisplayObject> btnIcon(const std::string& text);
  // Stops every row event on the content layer while handChange is false.
  void holdBackRowEventsWhileQuiet();
  void setMaterialValue(double platform::phys::Material::*field, double value);
  // Makes the row an record names (null when its type is unknown).
  std::shared_ptr<IMehanicsPop> makeRow(const platform::core::Value& record);

  std::shared_ptr<skin::MechanicPopupBaseSkin> skin;
};

}  // namespace mech
