// The check character of an identity number, and the random face colour formula.

#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "idcheck/engine/checkcode.hpp"
#include "testsupport/errorof.hpp"
#include "testsupport/namedcases.hpp"

namespace karvelo::idcheck::engine {
namespace {

// name becomes the test's name through testsupport::caseName, and GoogleTest wants such names
// unique within a suite and made of letters, digits and underscores. The table rows fill the
// fields in this order.
struct Known {
    const char* name;
    std::u16string number;
    char16_t check;
};

using testsupport::PrintTo;  // the case's name in test names and failure messages

class CheckCharacterKnown : public testing::TestWithParam<Known> {};

TEST_P(CheckCharacterKnown, MatchesTheMod11_2Table)
{
    EXPECT_EQ(checkCharacter(GetParam().number), GetParam().check);
}

// The first rows pin the weights and the lookup by sums that can be worked out by hand. A lone 1
// at position 17 weighs 2, and remainder 2 gives "X"; seventeen ones sum to 100, which is 1 mod 11
// and gives "0"; a 1 at position 1 weighs 2^17 mod 11 = 7, which gives "5". Rows with more than 17
// characters must answer as their first 17 alone would.
INSTANTIATE_TEST_SUITE_P(Table, CheckCharacterKnown,
                         testing::Values(Known{"seventeen_zeros_sum_0", u"00000000000000000", u'1'},
                                         Known{"seventeen_ones_sum_100", u"11111111111111111", u'0'},
                                         Known{"last_digit_one_sum_2", u"00000000000000001", u'X'},
                                         Known{"eighteenth_character_never_read", u"00000000000000001Z", u'X'},
                                         Known{"anything_after_17_ignored", u"00000000000000001 and more", u'X'},
                                         Known{"seventeen_nines_sum_900", u"99999999999999999", u'3'},
                                         Known{"first_position_weighs_7", u"10000000000000000", u'5'},
                                         // The worked example of GB 11643-1999, then made-up numbers of region 99.
                                         Known{"standard_example", u"11010519491231002", u'X'},
                                         Known{"born_1880", u"99010118800101001", u'5'},
                                         Known{"born_on_a_leap_day", u"99020219800229007", u'2'},
                                         Known{"sequence_999", u"99030320081231999", u'1'},
                                         Known{"full_width_digits_are_digits", u"１１０１０５１９４９１２３１００２",
                                               u'X'},
                                         Known{"full_width_eighteenth_never_read", u"11010519491231002Ｘ", u'X'}),
                         testsupport::caseName);

struct Refused {
    const char* name;
    std::u16string number;
};

class CheckCharacterRefused : public testing::TestWithParam<Refused> {};

TEST_P(CheckCharacterRefused, RaisesATypeMismatch)
{
    // The lambda needs no capture because GoogleTest's GetParam is static.
    EXPECT_EQ(testsupport::errorOf([] { (void)checkCharacter(GetParam().number); }), rt::ErrorKind::TypeMismatch);
}

// The empty, 15-digit and sixteen-digit rows run out of characters. The others hold at least 17
// units, so what is refused there is the odd character, not the length. Digits are converted one
// at a time, so a sign stands alone and is refused even with a digit after it.
INSTANTIATE_TEST_SUITE_P(Table, CheckCharacterRefused,
                         testing::Values(Refused{"empty", u""}, Refused{"older_15_digit_form", u"110105491231002"},
                                         Refused{"sixteen_digits", u"0000000000000000"},
                                         Refused{"X_among_17", u"1101051949123100X"},
                                         Refused{"small_x_first", u"x1010519491231002"},
                                         Refused{"blank", u"1101051949 231002"}, Refused{"point", u"11010519491231.02"},
                                         Refused{"minus_sign", u"-1010519491231002"},
                                         Refused{"plus_sign", u"+1010519491231002"},
                                         Refused{"ideographic_blank", u"11010519491231\u3000002"},
                                         Refused{"full_width_minus_sign", u"－1010519491231002"},
                                         Refused{"full_width_X_among_17", u"1101051949123100Ｘ"},
                                         Refused{"emoji", u"1101051949123100\U0001F600"}),
                         testsupport::caseName);

TEST(RandomFaceValue, RunsFromMinusOneToJustBelowWhite)
{
    EXPECT_EQ(randomFaceValue(0.0f), -1);
    // 2^-26 × 2^24 − 1 = −0.75, which rounds to −1.
    EXPECT_EQ(randomFaceValue(std::ldexp(1.0f, -26)), -1);  // below 2^-25
    EXPECT_EQ(randomFaceValue(std::ldexp(1.0f, -24)), 0);
    EXPECT_EQ(randomFaceValue(0.5f), 8388607);
    // The largest float below 1 is 1 − 2^-24, so the product is 2^24 − 1 and the result 2^24 − 2,
    // one short of white (16777215).
    EXPECT_EQ(randomFaceValue(std::nextafter(1.0f, 0.0f)), 16777214);
}

}  // namespace
}  // namespace karvelo::idcheck::engine
