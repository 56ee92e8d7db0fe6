/*
 * Sets, reads and calls members of three controls through Qt's meta-object system, so a member
 * that loses its declaration or changes its name or type fails here although typed code might
 * still compile.
 */
#include "KivControls/ChkCombo.h"
#include "KivControls/PicCommand.h"
#include "KivControls/YesNo.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

// The host program and the shared library reach the controls' members by name.
namespace {

TEST(LateBoundTest, PropertiesAndMethodsByName)
{
    YesNo yn;
    QSignalSpy changes(&yn, &YesNo::Change);
    // setProperty returns false for an undeclared name, even though it then stores a dynamic
    // property, so the result has to be checked.
    EXPECT_TRUE(yn.setProperty("Value", 1));
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(yn.property("Text").value<Variant>(), Variant("Y"));
    EXPECT_TRUE(yn.setProperty("Text", QVariant::fromValue(Variant("N"))));
    EXPECT_EQ(yn.Value(), KivControls::No);

    PicCommand cmd;
    EXPECT_TRUE(cmd.setProperty("DetailStatus", 2));
    EXPECT_EQ(cmd.DetailStatus(), KivControls::Complete);
    EXPECT_EQ(cmd.property("BoundDetailStatus").value<Variant>(), Variant(2));

    ChkCombo combo;
    // Argument types are matched by their names at run time, so Q_ARG has to name the same types
    // as the declaration.
    EXPECT_TRUE(QMetaObject::invokeMethod(&combo, "AddItem", Q_ARG(QString, "Rental 1"), Q_ARG(int, -1)));
    EXPECT_TRUE(QMetaObject::invokeMethod(&combo, "SetListCompletionStatus", Q_ARG(int, 0),
                                          Q_ARG(KivControls::DetailStatusEnums, KivControls::Partial)));
    EXPECT_TRUE(combo.setProperty("ListIndex", 0));
    EXPECT_EQ(combo.property("Text").toString(), "Rental 1");
    EXPECT_EQ(combo.ListCompletionStatus(0), KivControls::Partial);
}

} // namespace
