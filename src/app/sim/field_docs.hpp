#pragma once
// `wingfire sim --describe [TYPE]`: what each field of a component type means, read from
// the registry (TypeBuilder::doc), as Markdown: docs/components.md is this output.
#include <string>

namespace wf {

class ComponentRegistry;
struct TypeInfo;

/// Every registered type, by name, under a short preface.
std::string fieldDocs(const ComponentRegistry& registry);
/// One type's section.
std::string fieldDocs(const TypeInfo& type);

}  // namespace wf
