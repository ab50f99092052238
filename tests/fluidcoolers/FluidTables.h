// The fin type and water tables that the work-routine fixture and the dry
// cooler row fixture share: one fin type "A", and water whose properties
// barely vary with temperature, so that hand calculations can use single
// figures.
#pragma once

#include <string>
#include <vector>

namespace zrv::fctables {

inline const std::vector<std::string> kFinTypeTable = {
    "FinType\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12\t13",
    "A\t1.5\t1.25\t1\t0.5625\t0\t0.03125\t1\t0\t0\t0\t0.25\t1.25\t2"};

inline const std::vector<std::string> kWaterTable = {
    "Conc/TempF\t40\t60\t80\t100\t120",
    "1000\t32\t32\t32\t32\t32",
    "1100\t32\t32\t32\t32\t32",
    "2000\t62.5\t62.5\t62.25\t62.0\t61.75",
    "2100\t62.5\t62.5\t62.25\t62.0\t61.75",
    "3000\t2.5\t2.5\t2.5\t2.5\t2.5",
    "3100\t2.5\t2.5\t2.5\t2.5\t2.5",
    "4000\t1\t1\t1\t1\t1",
    "4100\t1\t1\t1\t1\t1",
    "5000\t0.375\t0.375\t0.375\t0.375\t0.375",
    "5100\t0.375\t0.375\t0.375\t0.375\t0.375"};

}  // namespace zrv::fctables
