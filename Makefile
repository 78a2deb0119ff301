# make run    installs what is missing, builds only the application and starts it
# make test   installs what is missing, builds everything (tests and benchmarks too) and runs every test headless
# make debug  the same build with debug information, in build-debug
# make windows       the Windows program folder, update archive and installer in build-windows (scripts/windows/)
# make test-windows  the tests built for Windows and run under Wine
BUILD ?= build
JOBS ?= $(shell nproc)
TYP ?= Release

.PHONY: all deps configure build app run test debug clean windows test-windows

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

debug:
	@$(MAKE) --no-print-directory build BUILD=build-debug TYP=RelWithDebInfo

windows:
	JOBS=$(JOBS) scripts/windows/build.sh

test-windows:
	JOBS=$(JOBS) scripts/windows/test.sh

clean:
	rm -rf $(BUILD) build-debug build-windows
