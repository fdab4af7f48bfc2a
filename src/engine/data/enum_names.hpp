#pragma once
// Names for an enum's members, in declaration order, so that data files and --watch
// write an enum field by name. Specialise next to each enum that is a field type:
//
//   template <> struct EnumNames<AIState> {
//     static constexpr const char* names[] = {"Idle", "Patrol", "Attacking", "TurnPosition"};
//   };

namespace wf {

template <class E>
struct EnumNames;

}  // namespace wf
