/*
 * Gives components their object's name and a default Deserialize that reads no fields.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"

namespace engine {

const std::string& Component::name() const {
    // name() returns a reference, so the unattached case needs a string that outlives the call.
    static const std::string none;
    return gameObject_ != nullptr ? gameObject_->name() : none;
}

void Component::Deserialize(FieldReader&) {}

}  // namespace engine
