/*
 * Converts between JSON values and reflected fields through a table with one reader and one writer
 * per field kind. Read and Write look up the row for the field's kind and call it; arrays and
 * records come back through Read, Write and ReadFields for their parts, so nesting is handled by
 * recursion. Readers check the JSON kind themselves and throw FieldError on a mismatch, and each
 * enclosing array or member adds its own step to the front of the error's path. Values are written
 * straight into the target, so a read that throws can leave earlier parts already changed.
 */
#include "platform/assets/json_fields.h"

#include <cmath>
#include <iterator>
#include <limits>

#include "platform/core/animation_curve.h"

namespace lump::json_fields {

// Supplies the "got ..." half of error messages. Floats are "a number" and whole numbers "an
// integer", so 1.5 given to an integer field reads "expected an integer, got a number".
const char* KindName(const Json& j) {
  switch (j.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::boolean:
      return "a boolean";
    case Json::value_t::string:
      return "a string";
    case Json::value_t::array:
      return "an array";
    case Json::value_t::object:
      return "an object";
    case Json::value_t::number_float:
      return "a number";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
      return "an integer";
    default:
      return "something else";
  }
}

namespace {

// Throws with an empty path, because the helpers here don't know which field they serve; ReadArray
// and ReadFields fill it in as the error passes through them.
[[noreturn]] void Fail(const std::string& what) {
  throw FieldError("", what);
}

[[noreturn]] void Expected(const char* what, const Json& j) {
  Fail(std::string("expected ") + what + ", got " + KindName(j));
}

float Number(const Json& j) {
  if (!j.is_number()) Expected("a number", j);
  return j.get<float>();
}

// `n` numbers in an array, as the vector types are written.
template <int N>
void Numbers(const Json& j, float* out, const char* what) {
  // The length must match exactly: two or four numbers for a Vector3 are refused before anything
  // is written. The callers pass the address of x, so the type's components must be consecutive
  // floats in the order of the JSON array.
  if (!j.is_array() || j.size() != N) Expected(what, j);
  for (int i = 0; i < N; ++i) out[i] = Number(j[i]);
}

int32_t Integer(const Json& j) {
  if (j.is_number_integer() || j.is_number_unsigned()) {
    // This test comes before the signed read because an unsigned value above the int64_t range
    // would turn negative there: 18446744073709551615 would become -1 and pass the range test
    // below.
    if (j.is_number_unsigned() && j.get<uint64_t>() > uint64_t(std::numeric_limits<int32_t>::max()))
      Fail("integer out of the 32-bit range");
    int64_t v = j.get<int64_t>();
    // Catches what the unsigned test can't, such as -3000000000, which fits int64_t but lies below
    // -2147483648.
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
      Fail("integer out of the 32-bit range");
    return static_cast<int32_t>(v);
  }
  Expected("an integer", j);
}

Color ReadColor(const Json& j) {
  if (j.is_string()) {  // "#RRGGBB" or "#RRGGBBAA"
    std::string s = j.get<std::string>();
    // The length, the leading '#' and the hex digits are all checked first, so stoi below gets
    // exactly two hex digits and can't throw.
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#' ||
        s.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
      Fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got \"" + s + "\"");
    // Channel i starts at character 1 + 2 * i. In "#FF8000", channel 1 is "80", which is 128,
    // giving 128 / 255 or about 0.502. Six digits leave alpha at 1.
    auto channel = [&](int i) { return std::stoi(s.substr(1 + 2 * i, 2), nullptr, 16) / 255.0f; };
    return {channel(0), channel(1), channel(2), s.size() == 9 ? channel(3) : 1.0f};
  }
  if (!j.is_array() || (j.size() != 3 && j.size() != 4))
    Expected("a colour [r, g, b] or [r, g, b, a]", j);
  // Array channels are taken as they are, without scaling or clamping, so they are on the 0 to 1
  // scale of the hex form: [1, 0.5, 0] and not [255, 128, 0].
  return {Number(j[0]), Number(j[1]), Number(j[2]), j.size() == 4 ? Number(j[3]) : 1.0f};
}

float Tangent(const Json& j) {
  // JSON has no infinity; stepped keys write "inf" or "-inf".
  if (j.is_string() && (j == "inf" || j == "-inf"))
    return j == "inf" ? std::numeric_limits<float>::infinity()
                      : -std::numeric_limits<float>::infinity();
  return Number(j);
}

AnimationCurve ReadCurve(const Json& j) {
  // Both {"keys": [...]} and the bare array are accepted. An object without "keys" stays as it is
  // and then fails the array test below.
  const Json& keys = j.is_object() && j.contains("keys") ? j["keys"] : j;
  if (!keys.is_array())
    Expected("a curve {\"keys\": [[time, value, inTangent, outTangent], ...]}", j);
  std::vector<Keyframe> out;
  for (const Json& k : keys) {
    // [time, value] gives flat tangents of 0, and four numbers set both tangents. Three are
    // refused, since one tangent alone would not say which side it belongs to.
    if (k.is_array() && (k.size() == 2 || k.size() == 4)) {
      out.push_back({Number(k[0]), Number(k[1]), k.size() == 4 ? Tangent(k[2]) : 0.0f,
                     k.size() == 4 ? Tangent(k[3]) : 0.0f});
    } else if (k.is_object()) {
      // In the object form a missing member counts as 0, so {"time": 1} is a key at time 1 with
      // value 0 and flat tangents. Unlisted members are not looked at.
      out.push_back({Number(k.value("time", Json(0))), Number(k.value("value", Json(0))),
                     Tangent(k.value("inTangent", Json(0))),
                     Tangent(k.value("outTangent", Json(0)))});
    } else {
      Expected("a key [time, value, inTangent, outTangent]", k);
    }
  }
  return AnimationCurve(out);
}

std::string EnumNameList(const EnumInfo& e) {
  std::string known;
  for (int i = 0; i < e.count; ++i) known += std::string(i ? ", " : "") + e.names[i].name;
  return known;
}

// An integer is valid for a named enum when it names one of its values, or
// for a mask when its bits all belong to named values.
bool IsEnumValue(const EnumInfo& e, int value) {
  // With named values 1, 2 and 4 the mask bits are 7: 5 is accepted for a mask because 5 & ~7 is
  // 0, while 8 is refused. An enum that is not a mask takes only exact matches. Zero passes for a
  // mask even when no name has that value.
  int maskBits = 0;
  for (int i = 0; i < e.count; ++i) {
    if (e.names[i].value == value) return true;
    maskBits |= e.names[i].value;
  }
  return e.isMask && (value & ~maskBits) == 0;
}

void ReadEnum(const Json& j, const FieldValue& f) {
  const EnumInfo& e = f.Enum();
  if (j.is_string()) {
    // Names match exactly, including case, and one string names one value. A combination of mask
    // bits therefore has to be given as an integer.
    const std::string& name = j.get_ref<const std::string&>();
    for (int i = 0; i < e.count; ++i)
      if (name == e.names[i].name) return e.set(f.ptr, e.names[i].value);
    Fail("unknown value \"" + name + "\" (one of: " + EnumNameList(e) + ")");
  }
  const int value = Integer(j);
  // An enum with no listed names has nothing to check against, so any 32-bit integer is stored.
  if (e.count > 0 && !IsEnumValue(e, value))
    Fail("unknown value " + std::to_string(value) + " (one of: " + EnumNameList(e) + ")");
  e.set(f.ptr, value);
}

// {"ref": 5} is a reference whose path is not a string: say so, not "got an object".
void CheckPathKinds(const Json& j, std::initializer_list<const char*> keys) {
  // Only objects with a single member are looked at. Other shapes return quietly and get the
  // general "expected ..." message from the caller.
  if (!j.is_object() || j.size() != 1) return;
  for (const char* key : keys)
    if (j.contains(key) && !j[key].is_string())
      Fail(std::string("\"") + key + "\" must be a path string, got " + KindName(j[key]));
}

// {"ref": ...} / {"prefab": ...} / null
void ReadRef(const Json& j, const FieldValue& f, const Resolver& r) {
  RefBase& ref = *f.Ref().base(f.ptr);
  // Null is handled before the resolver is consulted, so it clears the reference even where
  // references are not allowed. That lets records read back the null that WriteNull produces.
  if (j.is_null()) return ref.Reset();
  // Both callbacks must be set, even though one value uses only one of them. A default Resolver
  // holds empty functions, and calling one would throw std::bad_function_call instead of a
  // FieldError.
  if (!r.ref || !r.prefab) Fail("references are not allowed here");
  Object* target = nullptr;
  CheckPathKinds(j, {"ref", "prefab"});
  if (j.is_object() && j.size() == 1 && j.contains("ref") && j["ref"].is_string())
    target = r.ref(j["ref"].get<std::string>(), f.Ref());
  else if (j.is_object() && j.size() == 1 && j.contains("prefab") && j["prefab"].is_string())
    target = r.prefab(j["prefab"].get<std::string>(), f.Ref());
  else
    Expected("a reference {\"ref\": \"Child#Type\"} or {\"prefab\": \"path\"}", j);
  ref = RefBase(target);
}

void ReadAsset(const Json& j, const FieldValue& f, const Resolver& r) {
  // As in ReadRef, null clears the field without needing a resolver.
  if (j.is_null()) return (void)f.Asset().assign(f.ptr, nullptr);
  if (!r.asset) Fail("asset references are not allowed here");
  CheckPathKinds(j, {"asset"});
  if (!j.is_object() || j.size() != 1 || !j.contains("asset") || !j["asset"].is_string())
    Expected("an asset reference {\"asset\": \"path\"}", j);
  std::string path = j["asset"].get<std::string>();
  std::shared_ptr<Asset> asset = r.asset(path);
  // The asset is loaded before its type is known to fit; assign compares it with the field's type
  // and returns false on a mismatch.
  if (!f.Asset().assign(f.ptr, asset))
    Fail("asset \"" + path + "\" has the wrong type for this field");
}

// ---- one row per field kind: how it reads from JSON and how it writes ----------

using ReadFn = void (*)(const Json& j, const FieldValue& f, const Resolver& r);
using WriteFn = Json (*)(const FieldValue& f);
// The reader stores through the field's pointer and reports trouble by throwing; the writer
// returns a new value and leaves the field alone.
struct KindCodec {
  FieldKind kind;
  ReadFn read;
  WriteFn write;
};

void ReadBool(const Json& j, const FieldValue& f, const Resolver&) {
  if (!j.is_boolean()) Expected("a boolean", j);
  f.As<bool>() = j.get<bool>();
}
void ReadInt(const Json& j, const FieldValue& f, const Resolver&) {
  f.As<int32_t>() = Integer(j);
}
void ReadFloat(const Json& j, const FieldValue& f, const Resolver&) {
  f.As<float>() = Number(j);
}
void ReadDouble(const Json& j, const FieldValue& f, const Resolver&) {
  if (!j.is_number()) Expected("a number", j);
  f.As<double>() = j.get<double>();
}
void ReadString(const Json& j, const FieldValue& f, const Resolver&) {
  if (!j.is_string()) Expected("a string", j);
  f.As<std::string>() = j.get<std::string>();
}
template <class T>
Json WriteAs(const FieldValue& f) {
  return f.As<T>();
}

void ReadVector2(const Json& j, const FieldValue& f, const Resolver&) {
  Numbers<2>(j, &f.As<Vector2>().x, "[x, y]");
}
Json WriteVector2(const FieldValue& f) {
  return {f.As<Vector2>().x, f.As<Vector2>().y};
}

void ReadVector3(const Json& j, const FieldValue& f, const Resolver&) {
  Numbers<3>(j, &f.As<Vector3>().x, "[x, y, z]");
}
Json WriteVector3(const FieldValue& f) {
  return {f.As<Vector3>().x, f.As<Vector3>().y, f.As<Vector3>().z};
}

void ReadVector4(const Json& j, const FieldValue& f, const Resolver&) {
  Numbers<4>(j, &f.As<Vector4>().x, "[x, y, z, w]");
}
Json WriteVector4(const FieldValue& f) {
  const Vector4& v = f.As<Vector4>();
  return {v.x, v.y, v.z, v.w};
}

void ReadQuaternion(const Json& j, const FieldValue& f, const Resolver&) {
  // The number of elements picks the meaning: three are Euler angles, anything else must be the
  // four raw components. WriteQuaternion emits four, so a written rotation is read back without
  // passing through angles.
  if (j.is_array() && j.size() == 3) {
    Vector3 euler;
    Numbers<3>(j, &euler.x, "Euler angles [x, y, z]");
    f.As<Quaternion>() = Quaternion::Euler(euler);
  } else {
    Numbers<4>(j, &f.As<Quaternion>().x, "Euler angles [x, y, z] or a quaternion [x, y, z, w]");
  }
}
Json WriteQuaternion(const FieldValue& f) {
  const Quaternion& q = f.As<Quaternion>();
  return {q.x, q.y, q.z, q.w};
}

void ReadColorField(const Json& j, const FieldValue& f, const Resolver&) {
  f.As<Color>() = ReadColor(j);
}
Json WriteColor(const FieldValue& f) {
  const Color& c = f.As<Color>();
  return {c.r, c.g, c.b, c.a};
}

void ReadCurveField(const Json& j, const FieldValue& f, const Resolver&) {
  f.As<AnimationCurve>() = ReadCurve(j);
}
Json WriteCurve(const FieldValue& f) {
  Json keys = Json::array();
  for (const Keyframe& k : f.As<AnimationCurve>().Keys()) {
    // Infinite tangents become the strings that Tangent accepts, because JSON numbers can't
    // express infinity.
    auto tangent = [](float t) -> Json {
      return std::isinf(t) ? Json(t > 0 ? "inf" : "-inf") : Json(t);
    };
    keys.push_back({k.time, k.value, tangent(k.inTangent), tangent(k.outTangent)});
  }
  return {{"keys", keys}};
}

void ReadEnumField(const Json& j, const FieldValue& f, const Resolver&) {
  ReadEnum(j, f);
}
Json WriteEnum(const FieldValue& f) {
  const EnumInfo& e = f.Enum();
  int v = e.get(f.ptr);
  // When several names share a value, the first one listed is written. A value without a name,
  // such as a combination of mask bits, is written as an integer, which ReadEnum takes back if the
  // bits are known.
  for (int i = 0; i < e.count; ++i)
    if (e.names[i].value == v) return e.names[i].name;
  return v;
}

// References only make sense inside asset files: records write them as null.
Json WriteNull(const FieldValue&) {
  return nullptr;
}

void ReadArray(const Json& j, const FieldValue& f, const Resolver& r) {
  if (!j.is_array()) Expected("an array", j);
  // The array takes the JSON's length before any element is read, so the old length is gone even
  // if an element then fails.
  f.Array().resize(f.ptr, j.size());
  for (size_t i = 0; i < j.size(); ++i) {
    try {
      Read(j[i], f.Array().element(f.ptr, i), r);
    } catch (FieldError& e) {
      // The index goes in front of the path built so far: a failure at "._name" in the third
      // element becomes "[2]._name". Catching by reference matters, since the bare throw passes on
      // this same edited object.
      e.where = "[" + std::to_string(i) + "]" + e.where;
      throw;
    }
  }
}
Json WriteArray(const FieldValue& f) {
  Json out = Json::array();
  for (size_t i = 0; i < f.Array().size(f.ptr); ++i)
    out.push_back(Write(f.Array().element(f.ptr, i)));
  return out;
}

void ReadRecord(const Json& j, const FieldValue& f, const Resolver& r) {
  if (!j.is_object()) Expected("an object", j);
  FieldList fields;
  // Reflecting into a FieldList collects pointers to the record's own members, so ReadFields
  // writes directly into it.
  f.Record().reflect(f.ptr, fields);
  // Nested records refuse unknown members even when the outermost call to ReadFields allowed them.
  ReadFields(j, fields, r, false);
}
Json WriteRecord(const FieldValue& f) {
  FieldList fields;
  f.Record().reflect(f.ptr, fields);
  Json out = Json::object();
  for (auto& e : fields.entries) out[e.name] = Write(e.value);
  return out;
}

// CodecOf indexes this table by the kind's numeric value, so a new FieldKind needs its row at the
// same position. The two static_asserts below stop the build if a row is missing or out of place.
constexpr KindCodec kCodecs[] = {
    {FieldKind::Bool, ReadBool, WriteAs<bool>},
    {FieldKind::Int, ReadInt, WriteAs<int32_t>},
    {FieldKind::Float, ReadFloat, WriteAs<float>},
    {FieldKind::Double, ReadDouble, WriteAs<double>},
    {FieldKind::String, ReadString, WriteAs<std::string>},
    {FieldKind::Vector2, ReadVector2, WriteVector2},
    {FieldKind::Vector3, ReadVector3, WriteVector3},
    {FieldKind::Vector4, ReadVector4, WriteVector4},
    {FieldKind::Quaternion, ReadQuaternion, WriteQuaternion},
    {FieldKind::Color, ReadColorField, WriteColor},
    {FieldKind::Curve, ReadCurveField, WriteCurve},
    {FieldKind::Enum, ReadEnumField, WriteEnum},
    {FieldKind::ObjectRef, ReadRef, WriteNull},
    {FieldKind::Asset, ReadAsset, WriteNull},
    {FieldKind::Array, ReadArray, WriteArray},
    {FieldKind::Record, ReadRecord, WriteRecord},
};
static_assert(std::size(kCodecs) == static_cast<size_t>(FieldKind::Count),
              "every field kind has its row");

constexpr bool RowsFollowTheKinds() {
  for (size_t i = 0; i < std::size(kCodecs); ++i)
    if (kCodecs[i].kind != static_cast<FieldKind>(i)) return false;
  return true;
}
static_assert(RowsFollowTheKinds(), "rows are in the order of FieldKind");

const KindCodec& CodecOf(FieldKind kind) {
  return kCodecs[static_cast<size_t>(kind)];
}

}  // namespace

void Read(const Json& j, const FieldValue& f, const Resolver& r) {
  CodecOf(f.kind).read(j, f, r);
}

void ReadFields(const Json& object, const FieldList& fields, const Resolver& r, bool allowUnknown) {
  // The loop follows the JSON's members and not the fields, so a field the JSON leaves out keeps
  // its current value and is not reported.
  for (auto it = object.begin(); it != object.end(); ++it) {
    const FieldList::Entry* e = fields.Find(it.key());
    if (!e) {
      if (allowUnknown) continue;
      throw FieldError("." + it.key(), "unknown field");
    }
    try {
      Read(it.value(), e->value, r);
    } catch (FieldError& err) {
      // The member name is added with a leading dot, as in ".Items[2].Count". Callers that show
      // the path drop that first character.
      err.where = "." + it.key() + err.where;
      throw;
    }
  }
}

Json Write(const FieldValue& f) {
  return CodecOf(f.kind).write(f);
}

}  // namespace lump::json_fields
