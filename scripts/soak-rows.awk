# CSV rows for `zorvel-cli <command> --csv -`, written to standard output for
# the soak (scripts/soak.sh); plain POSIX awk, so that no file of ten million
# rows needs disk space.
#
#   awk -v command=dp -v rows=1000000 -v seed=1 -f scripts/soak-rows.awk
#
# command: ff, re, dp, flow or size (the columns each reads: zorvel-cli
# <command> --help). Values are drawn log-uniform over ranges an engineer
# meets (water to heavy oil and gases, bores of 1 cm to 1 m, flows of
# 0.1 l/s to 0.5 m3/s), with six significant digits as a spreadsheet writes
# them. Every row carries a text column "tag" that passes through, now and
# then quoted with a comma inside. One row in a thousand is broken on
# purpose (a cell that is no number, or a zero viscosity): the program must
# write it back with empty results and name it on its error stream.
function between(low, high) {
    return exp(log(low) + rand() * (log(high) - log(low)))
}
function tag(i) {
    return (i % 97 == 0) ? "\"row " i ", quoted\"" : "r" i
}
BEGIN {
    srand(seed + 0)
    if (command == "ff")
        print "tag,re,roughness,diameter"
    else if (command == "re")
        print "tag,density,velocity,diameter,viscosity"
    else if (command == "dp")
        print "tag,density,viscosity,diameter,roughness,length,flow,elevation,fittings"
    else if (command == "flow")
        print "tag,density,viscosity,diameter,roughness,length,dp,elevation,fittings"
    else if (command == "size")
        print "tag,density,viscosity,roughness,flow,length"
    else {
        print "soak-rows.awk: unknown command \"" command "\"" > "/dev/stderr"
        exit 2
    }
    for (i = 1; i <= rows; i++) {
        broken = (i % 1000 == 500)
        if (command == "ff") {
            d = between(0.01, 2)
            printf "%s,%.6g,%s,%.6g\n", tag(i), between(100, 1e8), \
                broken ? "x" : sprintf("%.6g", d * between(1e-6, 0.05)), d
        } else if (command == "re") {
            printf "%s,%.6g,%.6g,%.6g,%s\n", tag(i), between(0.5, 1500), between(0.01, 30), \
                between(0.005, 2), broken ? "0" : sprintf("%.6g", between(1e-5, 0.5))
        } else {
            # A fluid: a third each water, an oil and a gas.
            kind = i % 3
            rho = kind == 0 ? between(990, 1000) : kind == 1 ? between(800, 950) : between(1, 30)
            mu = kind == 0 ? between(3e-4, 1.5e-3) : kind == 1 ? between(0.02, 0.5) : between(1e-5, 3e-5)
            eps = between(1e-6, 5e-4)
            fittings = (i % 10 == 3) ? "elbow90-std:4;gate-valve;k=2.5" : ""
            if (command == "dp") {
                printf "%s,%.6g,%.6g,%.6g,%.6g,%.6g,%.6g,%.6g,%s\n", tag(i), rho, \
                    broken ? 0 : mu, between(0.01, 1), eps, between(1, 5000), \
                    between(1e-4, 0.5), rand() * 100 - 50, fittings
            } else if (command == "flow") {
                # A drop well above the rise's rho g dz, so that a flow follows.
                dz = rand() * 20 - 10
                printf "%s,%.6g,%.6g,%.6g,%.6g,%.6g,%.6g,%.6g,%s\n", tag(i), rho, \
                    broken ? 0 : mu, between(0.01, 1), eps, between(1, 5000), \
                    rho * 9.81 * (dz > 0 ? dz : 0) + between(1e3, 1e6), dz, fittings
            } else {
                printf "%s,%.6g,%.6g,%.6g,%s,%.6g\n", tag(i), kind == 2 ? between(900, 1000) : rho, \
                    kind == 2 ? between(3e-4, 1e-3) : mu, eps, \
                    broken ? "none" : sprintf("%.6g", between(1e-4, 0.3)), between(10, 1000)
            }
        }
    }
}
