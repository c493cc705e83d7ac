#pragma once
// Field reflection. Every component, data asset and record declares its
// editor-set fields once, in a Reflect function:
//
//   void Reflect(FieldVisitor& v) override {
//     v("_speed", _speed);
//     v("_rigidbody", _rigidbody);   // Ref<Rigidbody>
//     v("_data", _data);             // std::shared_ptr<SomeScriptableObject>
//     v.Required("_body", _body);    // a reference the object cannot work without
//   }
//
// Visitors then read fields from JSON (the loader), copy them into a clone
// (Instantiate), or write them out (the record serializer). A visitor sees
// each field as a FieldValue: its kind, its address and, for the kinds that
// need it, a small table of type-specific operations.

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/bounds.h"
#include "platform/core/color.h"
#include "platform/core/quaternion.h"
#include "platform/core/ref.h"

namespace lump {

class AnimationCurve;
class Asset;
class FieldVisitor;

enum class FieldKind {
  Bool,
  Int,
  Float,
  Double,
  String,
  Vector2,
  Vector3,
  Vector4,
  Quaternion,
  Color,
  Curve,
  Enum,       // info: EnumInfo
  ObjectRef,  // info: RefInfo   (Ref<GameObject>, Ref<SomeComponent>)
  Asset,      // info: AssetInfo (std::shared_ptr<SomeAsset>)
  Array,      // info: ArrayInfo (std::vector<T>)
  Record,     // info: RecordInfo (a plain struct with a Reflect member)
  Count,      // the number of kinds, for tables indexed by kind
};

struct FieldValue;

struct EnumInfo {
  struct Name {
    const char* name;
    int value;
  };
  const Name* names;
  int count;
  bool isMask;  // values combine as bits: any union of the named values is valid
  int (*get)(const void* field);
  void (*set)(void* field, int value);
};

struct RefInfo {
  // True when `o` can be held by this field (right type).
  bool (*accepts)(Object* o);
  // A component type's registry name, or "GameObject"; for error messages.
  const char* typeName;
  RefBase* (*base)(void* field);
};

struct AssetInfo {
  // Assigns when the asset has the field's type; false otherwise.
  bool (*assign)(void* field, const std::shared_ptr<Asset>& asset);
  std::shared_ptr<Asset> (*get)(const void* field);
};

struct ArrayInfo {
  size_t (*size)(const void* field);
  void (*resize)(void* field, size_t n);
  FieldValue (*element)(void* field, size_t i);
};

struct RecordInfo {
  void (*reflect)(void* field, FieldVisitor& visitor);
};

struct FieldValue {
  FieldKind kind;
  void* ptr;
  const void* info = nullptr;
  // Copies a value of the same field type from `from` (Instantiate). Set
  // for every kind that copies as a whole: all but arrays and records,
  // which the cloner walks element by element.
  void (*assign)(void* to, const void* from) = nullptr;
  // A reference or asset the file must set: a prefab or scene that leaves
  // it out or null fails to load (FieldIsUnset).
  bool required = false;

  template <class T>
  T& As() const {
    return *static_cast<T*>(ptr);
  }
  const EnumInfo& Enum() const { return *static_cast<const EnumInfo*>(info); }
  const RefInfo& Ref() const { return *static_cast<const RefInfo*>(info); }
  const AssetInfo& Asset() const { return *static_cast<const AssetInfo*>(info); }
  const ArrayInfo& Array() const { return *static_cast<const ArrayInfo*>(info); }
  const RecordInfo& Record() const { return *static_cast<const RecordInfo*>(info); }
};

// An enum that wants to be reflected by name declares, next to itself:
//   inline const EnumInfo::Name kTriggerTypeNames[] = {{"None", 0}, {"Completed", 1}};
//   template <> struct EnumNames<TriggerType> { static constexpr auto& names = kTriggerTypeNames;
//   };
// A bit-mask enum adds `static constexpr bool isMask = true;`. Files give a
// named enum by name, or as an integer that is one of its values (for a mask,
// any union of them). Enums without names read and write as any integer.
template <class E>
struct EnumNames {
  static constexpr const EnumInfo::Name* names = nullptr;
};

template <class T>
struct FieldTraits;  // maps a C++ type to its FieldValue

template <class T>
FieldValue MakeFieldValue(T& field) {
  return FieldTraits<T>::Make(field);
}

class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;
  virtual void Visit(const char* name, const FieldValue& value) = 0;

  template <class T>
  void operator()(const char* name, T& field) {
    Visit(name, MakeFieldValue(field));
  }
  // An object reference (Ref<T>) or asset (std::shared_ptr<T>) without which
  // the object cannot work, so that a file leaving it unset fails to load
  // instead of the object quietly doing nothing.
  template <class T>
  void Required(const char* name, T& field) {
    FieldValue value = MakeFieldValue(field);
    static_assert(IsReference<T>::value, "only references and assets can be required");
    value.required = true;
    Visit(name, value);
  }

 private:
  template <class T>
  struct IsReference : std::false_type {};
  template <class T>
  struct IsReference<Ref<T>> : std::true_type {};
  template <class T>
  struct IsReference<std::shared_ptr<T>> : std::true_type {};
};

// A field (object reference or asset) that holds nothing.
inline bool FieldIsUnset(const FieldValue& value) {
  if (value.kind == FieldKind::ObjectRef) return !value.Ref().base(value.ptr)->GetObject();
  if (value.kind == FieldKind::Asset) return !value.Asset().get(value.ptr);
  return false;
}

// Collects the fields of a reflected object in declaration order.
class FieldList final : public FieldVisitor {
 public:
  struct Entry {
    const char* name;
    FieldValue value;
  };
  void Visit(const char* name, const FieldValue& value) override {
    entries.push_back({name, value});
  }
  const Entry* Find(std::string_view name) const {
    for (auto& e : entries)
      if (name == e.name) return &e;
    return nullptr;
  }
  std::vector<Entry> entries;
};

// ---- traits -------------------------------------------------------------
// A new field kind: its enumerator, its traits here, and its JSON read and
// write in json_fields.cpp's table of kinds; Instantiate copies it through
// `assign` without further code.

template <class T>
void AssignField(void* to, const void* from) {
  *static_cast<T*>(to) = *static_cast<const T*>(from);
}

// Curves are declared here, not defined: their copy lives in animation_curve.cpp.
void AssignCurveField(void* to, const void* from);

#define LUMP_SIMPLE_FIELD_WITH(Type, Kind, Assign)                                     \
  template <>                                                                          \
  struct FieldTraits<Type> {                                                           \
    static FieldValue Make(Type& f) { return {FieldKind::Kind, &f, nullptr, Assign}; } \
  };
#define LUMP_SIMPLE_FIELD(Type, Kind) LUMP_SIMPLE_FIELD_WITH(Type, Kind, &AssignField<Type>)
LUMP_SIMPLE_FIELD(bool, Bool)
LUMP_SIMPLE_FIELD(int32_t, Int)
LUMP_SIMPLE_FIELD(float, Float)
LUMP_SIMPLE_FIELD(double, Double)
LUMP_SIMPLE_FIELD(std::string, String)
LUMP_SIMPLE_FIELD(Vector2, Vector2)
LUMP_SIMPLE_FIELD(Vector3, Vector3)
LUMP_SIMPLE_FIELD(Vector4, Vector4)
LUMP_SIMPLE_FIELD(Quaternion, Quaternion)
LUMP_SIMPLE_FIELD(Color, Color)
LUMP_SIMPLE_FIELD_WITH(AnimationCurve, Curve, &AssignCurveField)
#undef LUMP_SIMPLE_FIELD
#undef LUMP_SIMPLE_FIELD_WITH

template <class E>
requires std::is_enum_v<E>
struct FieldTraits<E> {
  // Named enums give an array; comparing its address with null is not a
  // constant expression everywhere (sanitizer builds reject it).
  using Names = std::remove_cvref_t<decltype(EnumNames<E>::names)>;
  static int Count() {
    if constexpr (std::is_array_v<Names>) {
      return static_cast<int>(std::extent_v<Names>);
    } else {
      return 0;
    }
  }
  static constexpr bool IsMask() {
    if constexpr (requires { EnumNames<E>::isMask; }) {
      return EnumNames<E>::isMask;
    } else {
      return false;
    }
  }
  static inline const EnumInfo info{
      EnumNames<E>::names, Count(), IsMask(),
      [](const void* f) { return static_cast<int>(*static_cast<const E*>(f)); },
      [](void* f, int v) { *static_cast<E*>(f) = static_cast<E>(v); }};
  static FieldValue Make(E& f) { return {FieldKind::Enum, &f, &info, &AssignField<E>}; }
};

// Registry name of a component type, used by RefInfo for messages. Types
// give it with a static `TypeName()`; others fall back to "Object".
template <class T>
const char* ReflectedTypeName() {
  if constexpr (requires { T::TypeName(); }) {
    return T::TypeName();
  } else {
    return "Object";
  }
}

template <class T>
struct FieldTraits<Ref<T>> {
  static inline const RefInfo info{[](Object* o) { return dynamic_cast<T*>(o) != nullptr; },
                                   ReflectedTypeName<T>(),
                                   [](void* f) -> RefBase* { return static_cast<Ref<T>*>(f); }};
  // Copied as is; the cloner points references inside a copied hierarchy into the copy.
  static FieldValue Make(Ref<T>& f) {
    return {FieldKind::ObjectRef, &f, &info, &AssignField<Ref<T>>};
  }
};

template <class T>
struct FieldTraits<std::shared_ptr<T>> {
  static inline const AssetInfo info{[](void* f, const std::shared_ptr<Asset>& a) {
                                       auto typed = std::dynamic_pointer_cast<T>(a);
                                       if (a && !typed) return false;
                                       *static_cast<std::shared_ptr<T>*>(f) = std::move(typed);
                                       return true;
                                     },
                                     [](const void* f) -> std::shared_ptr<Asset> {
                                       return *static_cast<const std::shared_ptr<T>*>(f);
                                     }};
  static FieldValue Make(std::shared_ptr<T>& f) {
    return {FieldKind::Asset, &f, &info, &AssignField<std::shared_ptr<T>>};
  }
};

template <class T>
struct FieldTraits<std::vector<T>> {
  static inline const ArrayInfo info{
      [](const void* f) { return static_cast<const std::vector<T>*>(f)->size(); },
      [](void* f, size_t n) { static_cast<std::vector<T>*>(f)->resize(n); },
      [](void* f, size_t i) { return MakeFieldValue((*static_cast<std::vector<T>*>(f))[i]); }};
  static FieldValue Make(std::vector<T>& f) { return {FieldKind::Array, &f, &info}; }
};

// Plain structs with `void Reflect(FieldVisitor&)` nest as JSON objects.
template <class T>
requires(std::is_class_v<T>&& requires(T& t, FieldVisitor& v) {
  t.Reflect(v);
}) struct FieldTraits<T> {
  static inline const RecordInfo info{
      [](void* f, FieldVisitor& v) { static_cast<T*>(f)->Reflect(v); }};
  static FieldValue Make(T& f) { return {FieldKind::Record, &f, &info}; }
};

}  // namespace lump
