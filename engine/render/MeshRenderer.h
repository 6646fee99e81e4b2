#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"

namespace engine {

class Camera;

// A component on the same object as a renderer implements this to be told, for each
// camera, just before the renderer is drawn (Camera::current() is that camera).
class WillRenderObjectListener {
 public:
  virtual ~WillRenderObjectListener() = default;
  virtual void OnWillRenderObject() = 0;
};

// Draws the object's MeshFilter mesh with one material per sub-mesh (here: the first
// material draws the mesh; further ones draw it again on top, like extra passes).
class MeshRenderer : public Component {
  TILTRUN_COMPONENT(MeshRenderer)
 public:
  MeshRenderer() = default;
  // A copy shares the original's materials until it asks for its own.
  MeshRenderer(const MeshRenderer& other);

  bool castShadows = true;
  bool receiveShadows = true;

  // Shared materials: edits reach every renderer using them.
  std::vector<std::shared_ptr<Material>>& sharedMaterials() { return m_materials; }
  const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return m_materials; }
  std::shared_ptr<Material> sharedMaterial() const { return m_materials.empty() ? nullptr : m_materials[0]; }
  void setSharedMaterial(std::shared_ptr<Material> m);
  void setSharedMaterials(std::vector<std::shared_ptr<Material>> list);
  // This renderer's own copies (made on first call): edits stay on this object.
  std::shared_ptr<Material> material();
  const std::vector<std::shared_ptr<Material>>& materials();
  void setMaterial(std::shared_ptr<Material> m);

  // Raised for each camera just before drawing this renderer.
  Event<Camera*> willRenderObject;
  // World-space box around the mesh.
  Bounds bounds() const;
  bool isVisible() const { return m_visible; }

  // Called by the pipeline; runs the per-camera hooks.
  void NotifyWillRender(Camera* camera);
  void setVisible(bool v) { m_visible = v; }
  static const std::vector<MeshRenderer*>& enabledRenderers();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  bool wantsFrameCalls() const override { return false; }

 private:
  std::vector<std::shared_ptr<Material>> m_materials;
  std::vector<bool> m_ownInstance;
  bool m_visible = false;
};

}  // namespace engine
