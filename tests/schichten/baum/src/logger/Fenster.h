/*
 * Defines Fenster as an empty class with no members or behaviour.
 */
#pragma once
class Fenster
{
};
