#pragma once
#include <array>

#include "platform/core/JsonFile.h"
#include "platform/core/Registry.h"

// The kind of banner the ad adapters show. Its values start at 1.
enum class BannerType { Simple_Banner = 1, Smart_Banner = 2, Adaptive_Banner = 3 };

// Scene files name a banner type or give its value, 1..3.
template <>
struct platform::Codec<BannerType> {
  static constexpr std::array names{"Simple_Banner", "Smart_Banner", "Adaptive_Banner"};

  static void read(BannerType& v, const Json& j, FieldReader&) {
    for (std::size_t i = 0; i < names.size(); ++i)
      if ((j.is_string() && j == names[i]) || (j.is_number_integer() && j == i + 1)) {
        v = static_cast<BannerType>(i + 1);
        return;
      }
    throw FieldError(platform::jsonExcerpt(j) + " is not one of Simple_Banner, Smart_Banner, Adaptive_Banner (1..3)");
  }
  static Json write(const BannerType& v) { return names[static_cast<std::size_t>(v) - 1]; }
};
