#include "Features/Compress/Photo/PhotoTypesHelper.h"

// The photo types helper: says which photo types libvips can write on this
// computer, so that offering them never loads libvips into the app. It links
// Qt Core and the few sources that ask libvips, nothing more.
int main()
{
    return Features::Compress::PhotoTypesHelper::main();
}
