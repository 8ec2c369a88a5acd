/*
 * Loads a library by name, lets find fill typed function pointers from it, and then reads the
 * outcome from available() and error().
 */
#include "engine/SharedLibrary.h"

#include <gtest/gtest.h>

namespace {

TEST(SharedLibraryTest, AnInstalledLibrarysFunctionIsFoundAndCalled) {
    engine::SharedLibrary math("libm.so.6");
    double (*cosine)(double) = nullptr;
    math.find(cosine, "cos");
    // An assert rather than an expect, so the test ends here instead of calling a null pointer.
    ASSERT_TRUE(math.available()) << math.error();
    EXPECT_DOUBLE_EQ(cosine(0), 1);
}

TEST(SharedLibraryTest, AMissingLibraryOrFunctionIsNamedInTheError) {
    engine::SharedLibrary absent("libfqtype-absent.so.1");
    void (*function)() = nullptr;
    absent.find(function, "anything");
    EXPECT_FALSE(absent.available());
    EXPECT_EQ(function, nullptr);
    EXPECT_NE(absent.error().find("libfqtype-absent.so.1 could not be loaded"), std::string::npos);

    engine::SharedLibrary math("libm.so.6");
    double (*cosine)(double) = nullptr;
    math.find(function, "fqtype_no_such_function");
    // cos does exist in the library, so this later success must not clear the failure already
    // recorded.
    math.find(cosine, "cos");
    EXPECT_FALSE(math.available());
    EXPECT_EQ(function, nullptr);
    // The first missing function is the one named.
    EXPECT_EQ(math.error(), "libm.so.6 has no function fqtype_no_such_function");
}

}  // namespace
