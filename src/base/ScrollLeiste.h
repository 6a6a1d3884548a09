#pragma once

// A scroll bar control with a 16-bit range, as ScrollBarLong drives it.
// Setting Value to a new position raises the control's change notification,
// as a user's click does.
class ScrollLeiste
{
public:
    virtual ~ScrollLeiste() = default;
    virtual int Min() const = 0;
    virtual int Max() const = 0;
    virtual int Value() const = 0; // the thumb's position (also while dragged)
    virtual int LargeChange() const = 0;
    virtual void setMin(int v) = 0;
    virtual void setMax(int v) = 0;
    virtual void setValue(int v) = 0;
    virtual void setLargeChange(int v) = 0;
};
