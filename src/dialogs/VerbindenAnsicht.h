#pragma once
// What the connect dialog's core asks of its form while it works: show the
// state it keeps (wait panel, list, buttons), let time pass with the window
// alive, and close or show the dialog. Tests fake it.
class VerbindenAnsicht
{
public:
    virtual ~VerbindenAnsicht() = default;

    // The core's state changed (wait text, list, buttons): show it now and
    // let pending events run.
    virtual void auffrischen() = 0;
    // Lets `sekunden` pass; the window stays painted.
    virtual void warte(double sekunden) = 0;
    // Hides the dialog while its OK opens windows; wiederZeigen brings it
    // back as a modal dialog.
    virtual void verbergen() = 0;
    virtual void wiederZeigen() = 0;
    // The dialog is done: it closes once the running handler returns.
    virtual void entladen() = 0;
};
