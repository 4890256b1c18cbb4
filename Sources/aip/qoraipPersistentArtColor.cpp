/*
 * Stores an art colour in a JSON object as members: four colour values, a type, and the custom
 * colour's flags, name, tint and model. A decoded ArtColor is cached and rebuilt by refresh after
 * each load or write. The node constructor binds each member with its default. setValue first
 * resets every member to its default, then writes the type and the values for the colour's kind.
 * value() returns the cache without reading the node again.
 */
#include "aip/qoraipPersistentArtColor.h"

#include "aip/qoraipPersistentMembers.h"
#include "plat/qorplatPersistentDictionary.h"
#include "plat/qorplatPersistentNumber.h"
#include "plat/qorplatPersistentString.h"

#include <initializer_list>

namespace qor {
namespace aip {

namespace qoraipPersistentArtColor_detail {
// These are the keys of the four colour values, in component order.
const char* const valueKeys[4] = {"__c1", "__c2", "__c3", "__c4"};
} // namespace qoraipPersistentArtColor_detail

// The cached colour is made first: making it acquires the host's custom colour suite, which reading a
// stored spot colour needs.
PersistentArtColor::PersistentArtColor(json::Node* adopted)
    : plat::PersistentData(adopted, plat::PersistentDataType::ArtColor)
{
  using qoraipPersistentArtColor_detail::valueKeys;
  // A member that cannot be made takes back those made before it.
  try {
    // view_ gives access to the object's members. Each member pointer is owned here and deleted in
    // freeMembers.
    view_ = memberView(adopted);
    c1_ = realMember(*view_, valueKeys[0], 0.0);
    c2_ = realMember(*view_, valueKeys[1], 0.0);
    c3_ = realMember(*view_, valueKeys[2], 0.0);
    c4_ = realMember(*view_, valueKeys[3], 0.0);
    type_ = integerMember(*view_, "__type", kNoneColor);
    customFlags_ = integerMember(*view_, "__customFlags", 1);
    customName_ = textMember(*view_, "__customName", std::string());
    customTint_ = realMember(*view_, "__customTint", 1.0);
    customType_ = integerMember(*view_, "__customType", 0);
    refresh();
  } catch (...) {
    freeMembers();
    throw;
  }
}

PersistentArtColor::PersistentArtColor(const ArtColor& value, const std::string& key)
    : PersistentArtColor(json::Node::create(json::Object, key))
{
  setValue(value);
}

PersistentArtColor::~PersistentArtColor()
{
  freeMembers();
}

void PersistentArtColor::freeMembers()
{
  // Members are deleted in reverse order of creation, and the view last.
  delete customName_;
  delete customType_;
  delete customTint_;
  delete customFlags_;
  delete type_;
  delete c4_;
  delete c3_;
  delete c2_;
  delete c1_;
  delete view_;
}

ArtColor PersistentArtColor::value() const
{
  return cached_;
}

void PersistentArtColor::refresh()
{
  // A type matching no case leaves the cache as it was.
  const int32_t type = static_cast<int32_t>(integerOf(type_));
  const double c1 = realOf(c1_), c2 = realOf(c2_), c3 = realOf(c3_), c4 = realOf(c4_);
  switch (type) {
  case kGrayColor:
    cached_ = ArtColor::ArtColorGray(c1);
    break;
  case kFourColor:
    cached_ = ArtColor::ArtColorCMYK(c1, c2, c3, c4);
    break;
  case kThreeColor:
    cached_ = ArtColor::ArtColorRGB(c1, c2, c3);
    break;
  case labType:
    cached_ = ArtColor::ArtColorLab(c1, c2, c3);
    break;
  case hsbType:
    cached_ = ArtColor::ArtColorHSB(c1, c2, c3);
    break;
  case kCustomColor: {
    // Model 0 is CMYK, 1 is RGB and 2 is Lab, the same mapping that setValue writes. Any other
    // model leaves the cache unchanged and skips the custom data.
    const int64_t model = integerOf(customType_);
    if (model == 0)
      cached_ = ArtColor::ArtColorCMYK(c1, c2, c3, c4);
    else if (model == 1)
      cached_ = ArtColor::ArtColorRGB(c1, c2, c3);
    else if (model == 2)
      cached_ = ArtColor::ArtColorLab(c1, c2, c3);
    else
      break;
    cached_.setCustom(textOf(customName_), realOf(customTint_),
                      static_cast<uint16_t>(integerOf(customFlags_)));
    break;
  }
  default:
    break;
  }
}

bool PersistentArtColor::setValue(const ArtColor& value)
{
  using qoraipPersistentArtColor_detail::valueKeys;
  plat::PersistentNumber* const values[4] = {c1_, c2_, c3_, c4_};
  // Each write runs even after an earlier one has failed, because the write comes before && all.
  // all stays true only when every write succeeds.
  bool all = true;
  auto real = [&](const char* key, plat::PersistentNumber* member, double v) {
    all = writeReal(*this, key, member, v) && all;
  };
  auto integer = [&](const char* key, plat::PersistentNumber* member, int64_t v) {
    all = writeInteger(*this, key, member, v) && all;
  };
  // The first n colour values from v.
  auto components = [&](const double* v, size_t n) {
    for (size_t i = 0; i < n; ++i)
      real(valueKeys[i], values[i], v[i]);
  };

  // Every member is reset first, so nothing from the previous kind lingers. Writing grey after
  // CMYK leaves c2 to c4 at 0.
  integer("__type", type_, kNoneColor);
  const double zeros[4] = {0.0, 0.0, 0.0, 0.0};
  components(zeros, 4);
  integer("__customFlags", customFlags_, 1);
  all = writeText(*this, "__customName", customName_, std::string()) && all;
  real("__customTint", customTint_, 1.0);
  integer("__customType", customType_, 0);

  const ColorRecord record = value.hostColor();
  // For Lab and HSB, this type is overwritten below with labType and hsbType, the values refresh
  // decodes.
  integer("__type", type_, record.kind);
  // The colour values of the model, written after the switch.
  double v[4] = {0.0, 0.0, 0.0, 0.0};
  size_t n = 0;
  auto take = [&](std::initializer_list<double> model) {
    for (double x : model)
      v[n++] = x;
  };
  const int32_t flags = value.kindFlags();
  // The flags are compared for exact equality. A kind not listed here keeps only this type and the
  // defaults.
  switch (flags) {
  case ArtColor::KindGray:
    take({record.gray.gray});
    break;
  case ArtColor::KindRGB:
    take({record.rgb.red, record.rgb.green, record.rgb.blue});
    break;
  case ArtColor::KindCMYK:
    take({record.cmyk.cyan, record.cmyk.magenta, record.cmyk.yellow, record.cmyk.black});
    break;
  case ArtColor::KindLab:
    integer("__type", type_, labType);
    value.labComponents(v[0], v[1], v[2]);
    n = 3;
    break;
  case ArtColor::KindHSB:
    integer("__type", type_, hsbType);
    value.hsbComponents(v[0], v[1], v[2]);
    n = 3;
    break;
  case ArtColor::KindCustomRGB:
  case ArtColor::KindCustomCMYK:
  case ArtColor::KindCustomLab:
    integer("__customFlags", customFlags_, value.customFlags());
    all = writeText(*this, "__customName", customName_, value.customName()) && all;
    real("__customTint", customTint_, record.custom.tint);
    // This mapping is the inverse of the model switch in refresh.
    integer("__customType", customType_,
            flags == ArtColor::KindCustomRGB    ? 1
            : flags == ArtColor::KindCustomCMYK ? 0
                                                : 2);
    if (flags == ArtColor::KindCustomCMYK) {
      value.cmykComponents(v[0], v[1], v[2], v[3]);
      n = 4;
    } else {
      if (flags == ArtColor::KindCustomRGB)
        value.rgbComponents(v[0], v[1], v[2]);
      else
        value.labComponents(v[0], v[1], v[2]);
      n = 3;
    }
    break;
  default:
    break;
  }
  // Only the first n values are written; the rest keep their reset value of 0. For example, RGB
  // leaves c4 at 0.
  components(v, n);
  refresh();
  // The cache is refreshed even when a write fails; the result then reports false.
  return all;
}

} // namespace aip
} // namespace qor
