// q740-layer-check <source root> <manifest>: prints every include that breaks the layer order as
// "<file>:<line>: <reason>" and exits with 1 when there is one.

#include "LayerCheck.h"

#include <iostream>

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::cerr << "usage: q740-layer-check <source root> <manifest>\n";
        return 2;
    }
    const q740::layers::LayerCheckResult result = q740::layers::checkLayers(argv[1], argv[2]);
    if (!result.manifestError.empty()) {
        std::cerr << result.manifestError << '\n';
        return 2;
    }
    for (const q740::layers::LayerFault &fault : result.faults)
        std::cout << fault.text() << '\n';
    if (!result.faults.empty()) {
        std::cout << result.faults.size() << " include(s) break the layer order\n";
        return 1;
    }
    std::cout << result.filesChecked << " files checked, every include follows the layer order\n";
    return 0;
}
