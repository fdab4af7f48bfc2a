#pragma once
// A call of a component's operation, written in data (a button's on-click list):
//
//   {"target": "Canvas/Menu", "call": "MainMenuManager.selectLevel", "argument": 3}
//
//   target     the object whose component is called (a path as for references); left
//              out, the object holding the list
//   call       "Component.operation", or just "operation" when exactly one component of
//              the target has an operation of that name
//   argument   an int, float, bool or string, as the operation takes; left out when it
//              takes nothing
//
// Every call is checked when the file is read: an unknown component or operation, or an
// argument of the wrong kind, refuses the file naming the object and the field. A copy's
// calls into its own tree call the copy's objects.
//
// ValueCall is the same for lists that come with a value (a slider's on-value-changed):
// an operation taking a float with no argument in data is given that value.
#include <string>
#include <vector>

#include "engine/data/field_type.hpp"
#include "engine/scene/type_info.hpp"

namespace wf {

struct OperationCall {
  Ref<Object> target;
  const TypeInfo* type = nullptr;  // the component type called
  const OperationInfo* operation = nullptr;
  OperationArgument argument;

  /// Calls the operation on the target's component of its type, when both exist;
  /// `value` stands in for a missing float argument of a ValueCall.
  void invoke(const OperationArgument& value = {}) const;
};

struct ValueCall : OperationCall {};

/// Calls every entry of a list in order (the list may not change meanwhile).
template <class Call>
void invokeAll(const std::vector<Call>& calls, const OperationArgument& value = {}) {
  for (size_t i = 0; i < calls.size(); ++i) calls[i].invoke(value);
}

template <>
struct FieldTypeOf<OperationCall> {
  static const FieldType& get();
};
template <>
struct FieldTypeOf<ValueCall> {
  static const FieldType& get();
};

}  // namespace wf
