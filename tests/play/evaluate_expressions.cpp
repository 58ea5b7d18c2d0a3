// Reads one expression a line and prints its value: the evaluator's side of the
// comparison with an independent oracle.
#include <cstdio>
#include <iostream>
#include <string>

#include "play/ExpressionEvaluator.h"

int main() {
    std::string line;
    while (std::getline(std::cin, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::printf("%d\n", zandrel::evaluateSum(zandrel::resolveParentheses(line)));
    }
    return 0;
}
