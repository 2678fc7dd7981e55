/*
 * Forwards member calls by name to the object a reference holds, and raises when it holds none.
 */
#include "platform/automation.h"

Variant OleVariant::Call(const std::string& member, unsigned kind,
                         const std::vector<Variant>& arguments) const {
  if (!object_) throw EVariantError();
  return object_->Invoke(member, kind, arguments);
}

OleVariant OleVariant::Get(const std::string& member, unsigned kind,
                           const std::vector<Variant>& arguments) const {
  Variant result = Call(member, kind, arguments);
  // A result of another type gives an empty reference, so the error appears at the next call on
  // it.
  return OleVariant(result.type == Variant::Type::Object ? std::move(result.object) : nullptr);
}
