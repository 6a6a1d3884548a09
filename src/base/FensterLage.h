#pragma once

// The main window's placement as stored between runs. Sizes and positions are
// in twips (1440 per inch); the window converts them to pixels.
struct FensterLage
{
    enum Zustand { Normal = 0, Minimiert = 1, Maximiert = 2 };

    int zustand = Maximiert;
    bool zustandSetzen = true; // false: keep the window's own state (a stored minimised one)
    double SizeX = 9000;
    double SizeY = 6000;
    double Top = 0;
    double Left = 0;
};
