#pragma once

// How a detail form's status reaches the button that opened it. A plain
// header, so that declarations name it without the widgets.
enum class DetailHandBack {
    // A: the form writes DetailStatus of its opener's button itself.
    WritesOpenerButton,
    // B: the opener sets DetailStatus from its button before showing the
    //    form and copies it back afterwards.
    PublicStatus,
    // C: the opener sets the form's properties and calls Display, which
    //    shows the form modally; the opener then reads DetailStatus.
    Display,
};
