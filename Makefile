# make run    installs what is missing, builds only the application and starts it
# make test   installs what is missing, builds everything (tests and benchmarks too) and runs every test headless,
#             then once more in the checked build
# make debug  the same build with debug information, in build-debug
# make windows       the Windows program folder, update archive and installer in build-windows (scripts/windows/)
# make test-windows  the tests built for Windows and run under Wine
BUILD ?= build
# make test also runs every test in a checked build of the libraries and tests: AddressSanitizer and
# UndefinedBehaviorSanitizer halting on the first report, Qt's asserts compiled in.
GEPRUEFT ?= build-geprueft
JOBS ?= $(shell nproc)
TYP ?= Release

.PHONY: all deps configure build app run test geprueft debug clean windows test-windows

all: build

deps:
	@scripts/install-deps.sh

# Configured once; after that ninja re-runs CMake itself when a CMakeLists.txt or a globbed folder changes.
$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(TYP)

configure: $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# The first start should not wait for hundreds of test and benchmark targets.
app: configure
	cmake --build $(BUILD) -j $(JOBS) --target korvi

run: app
	$(BUILD)/app/korvi

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory geprueft
	cd $(GEPRUEFT) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

$(GEPRUEFT)/build.ninja: | deps
	cmake -S . -B $(GEPRUEFT) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKORVI_GEPRUEFT=ON

# Only what the tests run: the libraries, the test programs and their helpers.
geprueft: $(GEPRUEFT)/build.ninja
	cmake --build $(GEPRUEFT) -j $(JOBS) --target korvi_testprogramme

debug:
	@$(MAKE) --no-print-directory build BUILD=build-debug TYP=RelWithDebInfo

windows:
	JOBS=$(JOBS) scripts/windows/build.sh

test-windows:
	JOBS=$(JOBS) scripts/windows/test.sh

clean:
	rm -rf $(BUILD) $(GEPRUEFT) build-debug build-windows
