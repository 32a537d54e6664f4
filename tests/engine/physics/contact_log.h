/*
 * Every hook override hands its own name and the other object to Add, which appends one string to
 * a vector the test owns. Logs on several objects can share that vector, so it shows the order in
 * which both sides of a contact heard it. The 3D collision Enter also copies the contact's values
 * into lastEnter, while the 2D hooks leave lastEnter alone.
 */
#pragma once
// A test component that writes every contact hook it hears as "<object>.<Hook>(<other object>)"
// into a shared list, in call order.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/collision.h"
#include "engine/physics/collision_2d.h"

namespace eng {

class ContactLog : public Component {
 public:
  // Only a reference is kept, so the vector must outlive the component.
  explicit ContactLog(std::vector<std::string>& out) : out_(out) {}
  const char* TypeName() const override { return "ContactLog"; }

  void OnCollisionEnter(const Collision& c) override {
    Add("OnCollisionEnter", c.gameObject());
    lastEnter = Copy(c);
  }
  void OnCollisionStay(const Collision& c) override { Add("OnCollisionStay", c.gameObject()); }
  void OnCollisionExit(const Collision& c) override { Add("OnCollisionExit", c.gameObject()); }
  void OnTriggerEnter(Collider& c) override { Add("OnTriggerEnter", c.gameObject()); }
  void OnTriggerStay(Collider& c) override { Add("OnTriggerStay", c.gameObject()); }
  void OnTriggerExit(Collider& c) override { Add("OnTriggerExit", c.gameObject()); }
  void OnCollisionEnter2D(const Collision2D& c) override { Add("OnCollisionEnter2D", c.gameObject()); }
  void OnCollisionStay2D(const Collision2D& c) override { Add("OnCollisionStay2D", c.gameObject()); }
  void OnCollisionExit2D(const Collision2D& c) override { Add("OnCollisionExit2D", c.gameObject()); }
  void OnTriggerEnter2D(Collider2D& c) override { Add("OnTriggerEnter2D", c.gameObject()); }
  void OnTriggerStay2D(Collider2D& c) override { Add("OnTriggerStay2D", c.gameObject()); }
  void OnTriggerExit2D(Collider2D& c) override { Add("OnTriggerExit2D", c.gameObject()); }

  // The values of the last collision Enter, kept past the call.
  struct Seen {
    // An owned string, so it stays valid once the Collision is gone. It holds the other object's
    // tag.
    std::string tag;
    Vec3 normal;
    float relativeSpeed = 0;
  };
  // Each new Enter overwrites it; until the first one the tag is empty and the speed 0.
  Seen lastEnter;

 private:
  static Seen Copy(const Collision& c) { return {c.tag(), c.normal, c.relativeSpeed()}; }
  void Add(const char* hook, GameObject& other) {
    out_.push_back(gameObject().name + "." + hook + "(" + other.name + ")");
  }
  std::vector<std::string>& out_;
};

}  // namespace eng
