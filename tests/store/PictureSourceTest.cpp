// Which picture sources a stored text may name, however the markup is written.
#include "store/PictureSource.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// One case: a stored text and the first source it must report.
struct Markup
{
    const char* name;
    QString html;
    QString foreign; // null: the text is accepted
};

void PrintTo(const Markup& c, std::ostream* os)
{
    *os << c.name;
}

// Parameterised by Markup; each case's name is printed through PrintTo and used as the test name.
class FirstForeign : public ::testing::TestWithParam<Markup>
{
};

TEST_P(FirstForeign, findsWhatTheReaderWouldLoad)
{
    const Markup& c = GetParam();
    const QString found = PictureSource::firstForeign(c.html);
    // Checked apart from the equality below, because QString equality treats a null and an empty
    // string as equal; the emptySource case needs an empty, non-null result.
    EXPECT_EQ(found.isNull(), c.foreign.isNull()) << found.toStdString();
    // Entities such as &#46; are decoded in the reported source, while percent escapes are
    // reported as written.
    EXPECT_EQ(found, c.foreign);
}

INSTANTIATE_TEST_SUITE_P(
    Sources, FirstForeign,
    ::testing::Values(
        Markup{"plainText", u"a < b 且 c > d，src=/etc/passwd"_s, {}},
        Markup{"shippedPicture", u"<p>见图<img width=\"1\" src=\"pic/a.png\"></p>"_s, {}},
        Markup{"dataImage", u"<img src='data:image/png;base64,AAAA'>"_s, {}},
        Markup{"absolutePath", u"<IMG SRC=/dev/zero>"_s, u"/dev/zero"_s},
        Markup{"climbsOutOfPic", u"<img src=\"pic/../../etc/passwd\">"_s, u"pic/../../etc/passwd"_s},
        Markup{"quotedGreaterThan", u"<img alt=\"a>b\" src=\"/etc/passwd\">"_s, u"/etc/passwd"_s},
        Markup{"secondSource", u"<img src=\"pic/a.png\" src=\"/x\">"_s, u"/x"_s},
        Markup{"lookalikeAttribute", u"<img data-src=\"pic/a.png\" title='src=pic/b' src=\"/x\">"_s, u"/x"_s},
        Markup{"encodedDots", u"<img src=\"pic/&#46;&#x2E;/secret\">"_s, u"pic/../secret"_s},
        Markup{"percentEncoded", u"<img src=\"pic/%2e%2e/secret\">"_s, u"pic/%2e%2e/secret"_s},
        Markup{"tableBackground", u"<table background=\"file:///x.png\"><tr><td>1</td></tr></table>"_s,
               u"file:///x.png"_s},
        Markup{"styleAttribute", u"<p style=\"background-image: url('/x.png')\">甲</p>"_s, u"/x.png"_s},
        Markup{"styleBlock", u"<style>@import \"/x.css\";</style><p>甲</p>"_s, u"/x.css"_s},
        Markup{"linkedSheet", u"<link rel=\"stylesheet\" href=\"/x.css\">"_s, u"/x.css"_s},
        Markup{"emptySource", u"<img src=\"\">"_s, u""_s}),
    [](const auto& test) { return std::string(test.param.name); });

// Half-open tags by the thousand are read once each, not once per later character.
TEST(FirstForeign, unclosedTagsEndInOnePass)
{
    // 100000 unclosed "<img " prefixes before one complete tag; rereading the rest of the text
    // from each would take on the order of 10^10 steps.
    const QString html = u"<img "_s.repeated(100000) + u"<img src=\"/x\">"_s;
    // The source of the one closed tag is still found after all the unclosed ones.
    EXPECT_EQ(PictureSource::firstForeign(html), u"/x"_s);
}

} // namespace
