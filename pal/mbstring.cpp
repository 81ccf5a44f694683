#include "pal/mbstring.h"

int _mbscmp(const unsigned char* left, const unsigned char* right) {
  while (*left != 0 && *left == *right) {
    ++left;
    ++right;
  }
  return static_cast<int>(*left) - static_cast<int>(*right);
}
