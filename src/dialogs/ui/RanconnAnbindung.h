#pragma once
// Hands the connection-list library what it needs from the program: the bus
// library (port list, port test, error texts) and whether a connection is
// open, the program's settings store under "Ranconn_Connections", the
// platform's credential store, the program's message boxes, and the reader of
// passwords that older versions saved scrambled in the connection record.
// One object for the life of the program; it undoes the hand-over when it goes.
#include <memory>

struct Kontext;
class Schluesselbund;
namespace ranconn {
class Rueckfragen;
}

class RanconnAnbindung
{
public:
    // schluesselbund may be nullptr: no credential store, no password is saved.
    RanconnAnbindung(Kontext &ctx, Schluesselbund *schluesselbund);
    ~RanconnAnbindung();
    RanconnAnbindung(const RanconnAnbindung &) = delete;
    RanconnAnbindung &operator=(const RanconnAnbindung &) = delete;

    // The service name under which the passwords are kept.
    static const char *const Dienst;

private:
    std::unique_ptr<ranconn::Rueckfragen> m_rueckfragen;
};
