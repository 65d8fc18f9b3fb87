/*
 * Checks that copied media types own their format block and a reference to the attached object,
 * and that subtypes are compared without case only where they are character codes.
 */
#include "filter/dshow/media_type.h"

#include <gtest/gtest.h>

#include "tests/filter/support/com_apartment.h"
#include "tests/filter/support/fake_source.h"
#include "tests/filter/support/media_types.h"

namespace {

TEST(MediaType, CopiesOwnTheirBlockAndAReference) {
    const auto attachment = MakeComObject<FakeOutputPin>();
    const TestMediaType source = AudioType();
    source.record.pUnk = attachment->Identity();
    {
        const MediaTypePtr clone(CloneMediaType(source));
        CMTSingle held;
        EXPECT_EQ(held.Assign(clone.get()), S_OK);
        EXPECT_EQ(held.Assign(source), S_OK);
        // Assigning a type to itself must not free the block before it is copied.
        EXPECT_EQ(held.Assign(held.Get()), S_OK);
        EXPECT_NE(held->pbFormat, source.format.data());
        // The test, the clone and held own one each. The replaced values have given theirs back,
        // and the source only borrows the pointer.
        EXPECT_EQ(ReferenceCount(attachment->Identity()), 3u);

        AM_MEDIA_TYPE sizeMissing = *source.Get();
        sizeMissing.cbFormat = 0;
        // A refused assignment leaves the previous value whole.
        EXPECT_EQ(held.Assign(&sizeMissing), E_UNEXPECTED);
        EXPECT_EQ(CloneMediaType(&sizeMissing), nullptr);
        EXPECT_TRUE(SameMediaType(held.Get(), source));
        EXPECT_FALSE(SameMediaType(held.Get(), AudioType(1)));
    }
    EXPECT_EQ(ReferenceCount(attachment->Identity()), 1u);
}

TEST(MediaType, OnlyPrintableFourccsAreComparedWithoutCase) {
    const auto same = [](GUID base, DWORD first, DWORD second) {
        GUID other = base;
        base.Data1 = first;
        other.Data1 = second;
        return SameSubtype(&base, &other);
    };
    EXPECT_TRUE(same(MEDIASUBTYPE_YUY2, 0x32595559, 0x32797579));
    EXPECT_FALSE(same(MEDIASUBTYPE_YUY2, 0x32595559, 0x59565955));
    // The remaining bytes are zero and not printable, so these two must match exactly.
    EXPECT_FALSE(same(MEDIASUBTYPE_YUY2, 0x00000041, 0x00000061));
    EXPECT_FALSE(same(MEDIASUBTYPE_RGB32, 0x32595559, 0x32797579));
}

}  // namespace
