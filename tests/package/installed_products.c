/* Prints the version of every product installed under an upgrade code, one
 * line each, as Windows Installer knows them:
 *   installed_products.exe {UPGRADE-CODE}
 * so that a test sees whether a later installer replaced an earlier one. */
#include <windows.h>
#include <msi.h>

#include <stdio.h>

int main(int argc, char** argv) {
  char product[39];
  DWORD index;
  if (argc != 2) {
    fprintf(stderr, "usage: installed_products {UPGRADE-CODE}\n");
    return 2;
  }
  for (index = 0; MsiEnumRelatedProductsA(argv[1], 0, index, product) == ERROR_SUCCESS; index++) {
    char version[64];
    DWORD length = sizeof(version);
    if (MsiGetProductInfoA(product, "VersionString", version, &length) != ERROR_SUCCESS) {
      version[0] = '\0';
    }
    printf("%s\n", version);
  }
  return 0;
}
