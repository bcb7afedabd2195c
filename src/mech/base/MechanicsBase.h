#pragma once
// MechanicsBase: the base of everything on the bench that owns a body in the
// world: apparatus, drawn bodies, joint views and the parts apparatus build.
// A template init() builds one body in a fixed order of overridable steps and
// puts it into the world; the behaviour flags are read by the tools, the
// bench and the popups; the material skin is a texture drawn over the shapes;
// a picture body is traced from a bitmap; thrusters are fixed to the body;
// getData/setData save and rebuild the body. A plain MechanicsBase is the
// picture body.
//
// Units: px, radians (clockwise), px/s, g, impulses in g·px/s per step.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "interfaces/IMechanics.h"
#include "interfaces/IThruster.h"
#include "mech/base/BodyOriginalVO.h"
#include "mech/base/IThrusterObj.h"
#include "mech/base/PhysicsBase.h"
#include "utils/IIdentified.h"
#include "platform/core/ByteArray.h"
#include "platform/core/RecordInputs.h"
#include "platform/display/Canvas.h"
#include "platform/display/Matrix.h"
#include "platform/phys/Body.h"
#include "platform/phys/CbType.h"
#include "platform/phys/Material.h"
#include "platform/phys/geom/GeomPoly.h"
#include "platform/render/Pixels.h"

namespace platform::phys {
class World;
class InteractionListener;
}  // namespace platform::phys

namespace mech {

class MechanicsBase : public PhysicsBase,
                      public interfaces::IMechanics,
                      public interfaces::IThruster,
                      public utils::IIdentified {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.base::MechanicsBase";
  // The popup a double tap opens unless an item names its own.
  static constexpr const char* kCommonMechanicPopup = "cn.com.mirelo.mech.view.popup::CommonMechanicPopup";
  static constexpr const char* CREATE_POLY_FROM_SKIN_BODY = "createPolyFromSkinBodyCommand";
  // Largest picture side a record may carry (px); picture bodies use powers
  // of two up to 512, so this leaves room and bounds the memory a file may ask for.
  static constexpr int kMaxSkinSide = 2048;

  // The body of "createPolyFromSkinBodyCommand": the picture (straight RGBA)
  // and where the item stands.
  struct SkinBodyRequest {
    platform::render::Pixels bmd;
    double x = 0, y = 0;
    std::shared_ptr<MechanicsBase> view;
  };
  // Makes a thruster on `body` from a ThrusterVO record (anchor, follow,
  // forceValue, offsetRota); null when it cannot.
  using ThrusterMaker = std::function<std::shared_ptr<IThrusterObj>(
      const std::shared_ptr<platform::phys::Body>& body, const platform::core::Value& vo)>;
  static void setThrusterMaker(ThrusterMaker maker);

  // Added to every item's body when it enters the world.
  static const platform::phys::CbTypePtr& PHYSICS_OBJECT();

  static std::shared_ptr<MechanicsBase> create();
  // An apparatus made through the class registry by its saved qualified
  // name, for a set-up that builds another apparatus as its part; null (the
  // registry logs it) when none is registered under the name.
  static std::shared_ptr<MechanicsBase> createByName(const std::string& qualifiedName);
  ~MechanicsBase() override;
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "MechanicsBase"; }

  // --- fields the callers set (public in the design) ---
  // Material of the shapes; createMaterial sets it when still none.
  std::optional<platform::phys::Material> _material;
  // When set, createShape makes one polygon from it (sliced pieces, restored outlines).
  std::optional<platform::phys::geom::GeomPoly> geomPoly;
  // Several outlines in place of geomPoly (a sliced piece made of the parts
  // of several shapes): one shape per outline; saved as `_geomPolys`.
  std::optional<std::vector<platform::phys::geom::GeomPoly>> geomPolys;
  // Polygon outline in body coordinates (drawn polygons, gears, liquids).
  std::optional<std::vector<platform::phys::Vec2>> points;
  // Refractive index and the light-ray pen's choices.
  double zheshelv = 3;
  bool canZheshe = false, canFanshe = false;
  // Picture of a picture body: 32-bit ARGB pixels row by row (big-endian),
  // selectSkinW × selectSkinH, zlib-compressed while stored; none without a picture.
  std::optional<platform::core::ByteArray> selectSkinBy;
  double selectSkinW = NAN, selectSkinH = NAN;
  // Called at the end of init(), with createCompleteObj when set.
  std::function<void(const platform::core::Value* obj)> createComplete;
  std::optional<platform::core::Value> createCompleteObj;
  // Drop and drag bounds in the item's units (see EABase::dragRect).
  std::optional<Rectangle> _dragRect;
  // The skin layer; a child of the item once createMaterialSkin ran.
  std::shared_ptr<platform::display::Canvas> materialSkin;

  // --- IMechanics and the flags ---
  std::shared_ptr<platform::phys::Body> body() const override { return _body; }
  // Builds the body once (see the steps in MechanicsBase.cpp); later calls only set isCreate.
  void init() override;
  void update() override;
  bool allowDrag() const { return _allowDrag; }
  void setAllowDrag(bool on) { _allowDrag = on; }
  bool allowSlice() const { return _allowSlice; }
  void setAllowSlice(bool on) { _allowSlice = on; }
  bool allowMove() const { return _allowMove; }
  void setAllowMove(bool on) { _allowMove = on; }
  bool allowRotation() const { return _allowRotation; }
  void setAllowRotation(bool on) { _allowRotation = on; }
  bool allowForceAnalysis() const override { return _allowForceAnalysis; }
  void setAllowForceAnalysis(bool on) { _allowForceAnalysis = on; }
  bool allowPopset() const override { return _allowPopset; }
  void setAllowPopset(bool on) { _allowPopset = on; }
  bool hasSkin() const { return _hasSkin; }
  void setHasSkin(bool on) { _hasSkin = on; }
  bool canSelect() const { return _canSelect; }
  void setCanSelect(bool on) { _canSelect = on; }
  // The body the drag tool pulls when this item's body is touched.
  virtual std::shared_ptr<platform::phys::Body> dragTarget() const { return _body; }
  // The body and item a property popup edits; the bodies a compound popup edits.
  virtual std::shared_ptr<platform::phys::Body> allowSetingBody() const { return _body; }
  virtual std::shared_ptr<MechanicsBase> allowSetingView();
  virtual std::vector<std::shared_ptr<platform::phys::Body>> allBody() const { return {_body}; }
  const std::string& defineMaterialSkin() const { return _defineMaterialSkin; }
  void setDefineMaterialSkin(std::string name) { _defineMaterialSkin = std::move(name); }
  const std::shared_ptr<BodyOriginalVO>& originalVo() const { return _originalVo; }
  std::shared_ptr<MechanicsBase> defineDeleteTarget() const { return _defineDeleteTarget.lock(); }
  void setDefineDeleteTarget(const std::shared_ptr<MechanicsBase>& t) { _defineDeleteTarget = t; }
  bool isCircle() const { return _radius != 0; }
  double getRadius() const { return _radius; }
  bool created() const { return isCreate; }
  // The body is built and holds a shape (an outline the engine refused
  // leaves it without one, outside the world).
  bool hasShapes() const { return _body && !_body->shapes().empty(); }
  std::optional<Rectangle> dragRect() const override { return _dragRect; }

  // --- thrusters (IThruster) ---
  void addThruster(const std::shared_ptr<IThrusterObj>& thruster);
  // Takes it out of the list and destroys it.
  void removeThruster(const std::shared_ptr<IThrusterObj>& thruster);
  // Empties the list without destroying the thrusters.
  void clearThruster();
  // The list; none when no thruster was ever added.
  const std::optional<std::vector<std::shared_ptr<IThrusterObj>>>& getThruster() const {
    return thrusterVector;
  }
  std::vector<platform::phys::Vec2> getThrusterForces() const override;

  // --- skins ---
  // Puts the skin layer on the item and draws it: without a texture, a light
  // kSkinEdgeWidth edge and the fill of defineMaterialSkin's texture; with
  // one, that texture alone (picture bodies). Nothing for sensors unless hooks.
  static constexpr double kSkinEdgeWidth = 3;
  static constexpr std::uint32_t kSkinEdgeColour = 0xF4F7FA;
  virtual void createMaterialSkin(const std::optional<platform::display::Matrix>& matrix = std::nullopt,
                                  const std::shared_ptr<platform::display::Texture>& texture = nullptr);
  // Redraws the layer with `texture` and drops the picture; nothing for sensors.
  virtual void changeMaterialSkin(const std::shared_ptr<platform::display::Texture>& texture);

  // --- records ---
  // The record; the one built last is handed out again (shared) while
  // everything it is built from reads the same, bit for bit.
  Value getData() override;
  // Restores from a record: checked first (counts, sizes, numbers); a bad
  // record restores nothing and is logged, and so is one whose outline or
  // size the engine gives no shape: restored() then says no.
  void setData(const Value& record) override;
  bool restored() const override { return !recordRefused_; }
  void setDataBeforeAddToStage(const Value& record) override;
  // Why a record cannot be restored, or none when it can.
  static std::optional<std::string> checkRecord(const Value& record);

  // --- bench ---
  // Sends "DEL_ONE_EQUIPMENT" with the item and `deleteType`.
  void deleteFromFramework(const std::string& deleteType = "saveNone");
  std::string getPropertySetClassName() const override { return kCommonMechanicPopup; }
  // An image of a filled rectangle; alpha is 1 (opaque) or 0.
  std::shared_ptr<platform::display::Image> getRectImage(double width, double height,
                                                         std::uint32_t color = 0xFF0000, unsigned alpha = 1);
  // Moves the shell to the top of its container (when it has one).
  void bringToFront();
  // Collision layers (1-4); the applied set is [1] when the list is empty.
  void setSelectedArr(const std::vector<int>& layers);
  const std::vector<int>& getSelectedArr() const { return selectedArr; }
  // Parts beside the item in its shell.
  void addBody(const std::shared_ptr<platform::display::DisplayObject>& part);
  void removeBody(const std::shared_ptr<platform::display::DisplayObject>& part);
  void addBodyAt(const std::shared_ptr<platform::display::DisplayObject>& part, int index);
  int getBodyIndex(const std::shared_ptr<platform::display::DisplayObject>& part) const;
  // Releases joints, thrusters, the skin and the body; nothing without a body.
  virtual void destory();

 protected:
  MechanicsBase();

  platform::phys::World& world() const;
  void sendNotification(const std::string& name, platform::core::Body body = {},
                        const std::string& type = {});
  void priorityDrag();
  virtual void defineBody() { _bodyType = platform::phys::BodyType::Dynamic; }
  virtual void createBody();
  virtual std::shared_ptr<platform::display::DisplayObject> getView() { return shared_from_this(); }
  virtual void createMaterial();
  virtual void createShape();
  virtual void createFilter();
  virtual void createConstraint();
  virtual void createVo();
  void addCbType(const platform::phys::CbTypePtr& type, bool hitAll = false);
  bool addListeners(const std::shared_ptr<platform::phys::InteractionListener>& listener);
  bool removeListeners(const std::shared_ptr<platform::phys::InteractionListener>& listener);
  // Sensor items take no material skin (hooks are sensors that do); the
  // sensor and hook interfaces answer these.
  virtual bool isSensorItem() const { return false; }
  virtual bool isHookItem() const { return false; }
  // Parts that live beside the item are placed in global units with their bodies.
  void placePart(platform::display::DisplayObject& part, const platform::display::Point& local) override;
  void removed(platform::display::Event& event) override;

  platform::phys::BodyType _bodyType = platform::phys::BodyType::Dynamic;
  std::shared_ptr<platform::phys::Body> _body;
  std::shared_ptr<platform::phys::Shape> _shape;
  double _width = 30, _height = 30;
  // The side of the box a body without a size (its picture missing) is given.
  static constexpr double kStandInSide = 10;
  int _radius = 0;
  std::shared_ptr<BodyOriginalVO> _originalVo;
  bool isCreate = false;

 private:
  void drawSkin(const std::optional<platform::display::Matrix>& matrix,
                const std::shared_ptr<platform::display::Texture>& texture, bool outline);
  bool tracePicture();
  Value skinBytesForRecord();
  // The record as getData builds it.
  Value buildData();
  // Fills `in` with everything buildData reads; false when the record holds
  // a part that is not printed (a picture, thrusters).
  bool printRecordInputs(platform::core::RecordInputs& in);

  std::optional<std::vector<std::shared_ptr<IThrusterObj>>> thrusterVector;
  bool _allowDrag = true, _allowSlice = true, _allowMove = true, _allowRotation = true;
  bool _allowForceAnalysis = false, _allowPopset = true;
  std::weak_ptr<MechanicsBase> _defineDeleteTarget;
  std::string _defineMaterialSkin = "alMaterial";
  bool _hasSkin = true, _canSelect = false;
  std::vector<int> selectedArr{1};
  // The last record getData built and what it was built from; undefined
  // while none is kept. The scratch print is kept for its memory.
  Value builtRecord_;
  // The last record given to setData was refused (see restored()).
  bool recordRefused_ = false;
  // init() built the body from the outline or size and the engine gave it no shape.
  bool builtWithoutShape_ = false;
  platform::core::RecordInputs builtFrom_, recordInputs_;
};

}  // namespace mech
