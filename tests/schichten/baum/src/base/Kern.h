/*
 * Forward-declares Fenster so a header can name the type without including its definition.
 */
#pragma once
class Fenster;
