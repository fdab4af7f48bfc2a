#pragma once
// Declares a component type once. The header declares describe; the .cpp writes it,
// one line per field:
//
//   // flight_system.hpp
//   class FlightSystem : public Component {
//    public:
//     static void describe(TypeBuilder& t);
//     ...
//   };
//
//   // flight_system.cpp
//   void FlightSystem::describe(TypeBuilder& t) {
//     t.name("FlightSystem");
//     t.field("speed", &FlightSystem::speed);            // tuning: data files set it
//     t.state("extraSpeed", &FlightSystem::extraSpeed);  // private state: --watch only
//     t.message(kApplyDamage, &FlightSystem::ApplyDamage);
//     t.operation("Boost", &FlightSystem::Boost);        // callable from data (buttons)
//   }
//
// A derived component calls its base's describe first and adds its own fields. A field
// is stored as its name, its kind and its member pointer; its value type brings the one
// shared FieldType (field_type.hpp) that reads, writes and copies it. Further per-field
// or per-type entries (a field's allowed range, operations callable from data) go into
// FieldInfo / TypeInfo the same way: a TypeBuilder call (engine/scene/type_info.hpp)
// that records them.
//
// This header is what a describe's .cpp includes: the builder and every field type.
#include "engine/data/field_type.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/type_info.hpp"
